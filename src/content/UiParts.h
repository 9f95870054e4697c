#pragma once
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/IconShape.h"
#include "engine/ui/Text.h"
#include "ui/Localization.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class World;
}  // namespace engine

// Builders the screens share, in the look the whole interface keeps: dark translucent slate
// panels with a thin gold rim and rounded corners, warm white text, gold numbers beside their
// icons. Positions and sizes are in the 1080x1920 reference, y up.
namespace content::ui {

// palette
engine::Vec4 Slate();
engine::Vec4 Rim();
engine::Vec4 Ink();   // warm white text
engine::Vec4 Gold();  // numbers
engine::Vec4 Amber(); // the main action's face

inline constexpr float kMargin = 48;
// The top of the advert banner's strip along the foot of the screen (the services' screens lay
// it 14 px up and 150 tall); what the HUD shows there stands above it.
inline constexpr float kBannerTop = 164;
inline constexpr float kTapHeight = 150;  // every control is at least 140 tall

// A child placed by anchor point, pivot, anchored position and size.
engine::GameObject& Widget(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
// A child stretched over its parent, inset on every side.
engine::GameObject& Stretch(engine::GameObject& parent, const std::string& name, float inset = 0);
// A rounded face of the given colour, with a rim when rimWidth is above 0; takes no touches.
engine::Image& RoundedFace(engine::GameObject& object, float radius, const engine::Vec4& color, float rimWidth = 0,
                           const engine::Vec4& rimColor = engine::Vec4(0));
// A slate panel face with the gold rim; blocks touches to what lies below.
engine::Image& PanelFace(engine::GameObject& object, float radius = 40);
// A full-screen dimming veil that keeps touches from the screen below.
engine::GameObject& Veil(engine::GameObject& parent, float alpha = 0.55f);

// How a panel's card opens: where it stands on the screen, and its title's name, key and type.
struct CardLook {
  std::string name;
  engine::Vec2 position;
  engine::Vec2 size;
  float radius = 48;
  std::string title;     // the title label's name
  std::string titleKey;  // its text in the string table
  float titleSize = 88;
  engine::Vec4 titleColor = Ink();
  float titleWidth = 560;  // it keeps clear of the close control in the corner
  std::string close;       // the close control's name
};
// What the panel goes on to fill and wire: its card, and the close control in the card's corner.
struct Card {
  engine::GameObject& card;
  engine::Button& close;
};
// A panel's opening: the veil over the screen below, the slate card in the middle, its title
// along the top and the close control in the top right corner.
Card PanelCard(engine::GameObject& panel, const CardLook& look);
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, const std::string& text, float fontSize, engine::FontFace face,
                    const engine::Vec4& color, engine::Text::Align horizontal = engine::Text::Align::Middle);
engine::Image& Icon(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    float size, engine::IconShape shape);
// A rounded button; primary buttons wear the amber face, the others slate.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, bool primary);
// A caption centred on a button, with an icon on its left when one is given.
void Caption(engine::Button& button, const std::string& text, engine::IconShape icon = engine::IconShape::None,
             float fontSize = 56);
// The same with the string table's text of the key, in the language in use and following it.
void CaptionSaid(engine::Button& button, const std::string& key, engine::IconShape icon = engine::IconShape::None,
                 float fontSize = 56);
// A label that shows the string table's text of the key, in the language in use and following it.
engine::Text& LabelSaid(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size, const std::string& key, float fontSize, engine::FontFace face,
                        const engine::Vec4& color, engine::Text::Align horizontal = engine::Text::Align::Middle);
// The world's texts, with the game's string table in it.
Localization& Strings(engine::World& world);
// The string table's text of the key in the language in use (for labels a component fills in).
std::string Said(engine::World& world, const std::string& key);

// The curves the panels move by.
engine::AnimationCurve EaseOut();  // fast start, gentle landing
engine::AnimationCurve Pulse();    // a slow breath around 0.5, for a pulse of scale 1.0 to 1.06

}  // namespace content::ui
