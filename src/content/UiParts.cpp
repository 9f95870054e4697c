/*
 * Builds interface pieces as child objects of a given parent: places a rectangle, then puts a
 * face, text or button on it. Widget and Stretch create the rectangles the other builders add to,
 * and PanelCard combines those builders into a panel's opening. Captions are measured before they
 * are placed, so a button needs its size first. Translated text comes through Strings, which fills
 * the world's Localization on first use; LabelSaid and CaptionSaid also leave a LocalizedText on
 * the label, holding its key.
 */
#include "content/UiParts.h"

#include "content/StringTable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiColor.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"

namespace content::ui {

using engine::Vec2;
using engine::Vec4;

Vec4 Slate() { return engine::Rgb(0x141024, 0.82f); }
Vec4 Rim() { return engine::Rgb(0xc9a24a); }
Vec4 Ink() { return engine::Rgb(0xfff6e5); }
Vec4 Gold() { return engine::Rgb(0xffd25e); }
Vec4 Amber() { return engine::Rgb(0xc9822a); }

// The anchor is one point of the parent, so sizeDelta is the widget's real size; CaptionParts
// relies on that when it reads a button's size back.
engine::GameObject& Widget(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                           Vec2 position, Vec2 size) {
  engine::GameObject& o = parent.world().CreateObject(name, &parent);
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.SetAnchor(anchor);
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

engine::GameObject& Stretch(engine::GameObject& parent, const std::string& name, float inset) {
  engine::GameObject& o = parent.world().CreateObject(name, &parent);
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.SetAnchors(Vec2(0), Vec2(1));
  // With the anchors on opposite corners sizeDelta is the difference from the parent's size: an
  // inset of 20 gives -40, so the child is 40 smaller on each axis.
  rt.sizeDelta = Vec2(-2 * inset);
  return o;
}

engine::Image& RoundedFace(engine::GameObject& object, float radius, const engine::Vec4& color, float rimWidth,
                           const engine::Vec4& rimColor) {
  auto& face = object.AddComponent<engine::Image>();
  face.shape = engine::Image::Shape::Rounded;
  face.cornerRadius = radius;
  face.color = color;
  // Without a rim the Image's own rim values stay as they are and rimColor is ignored.
  if (rimWidth > 0) {
    face.rimWidth = rimWidth;
    face.rimColor = rimColor;
  }
  return face;
}

engine::Image& PanelFace(engine::GameObject& object, float radius) {
  engine::Image& face = RoundedFace(object, radius, Slate(), 4, Rim());
  face.raycastTarget = true;
  return face;
}

engine::GameObject& Veil(engine::GameObject& parent, float alpha) {
  engine::GameObject& veil = Stretch(parent, parent.name + "_veil");
  auto& dim = veil.AddComponent<engine::Image>();
  dim.color = Vec4(0.04f, 0.03f, 0.08f, alpha);
  dim.raycastTarget = true;
  return veil;
}

Card PanelCard(engine::GameObject& panel, const CardLook& look) {
  Veil(panel);
  engine::GameObject& card = Widget(panel, look.name, Vec2(0.5f), Vec2(0.5f), look.position, look.size);
  PanelFace(card, look.radius);
  // The title and the close control are both centred 110 below the card's top edge, so they line
  // up; the control, 150 wide, covers 35 to 185 in from the right edge.
  LabelSaid(card, look.title, Vec2(0.5f, 1), Vec2(0, -110), Vec2(look.titleWidth, 110), look.titleKey, look.titleSize,
            engine::FontFace::Bold, look.titleColor);
  engine::Button& close = MakeButton(card, look.close, Vec2(1, 1), Vec2(-110, -110), Vec2(150, 150), false);
  // An empty text with an icon takes Caption's icon-only path: the icon is 0.56 of the 150 side,
  // 84 across.
  Caption(close, "", engine::IconShape::Close);
  return {card, close};
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize, engine::FontFace face, const Vec4& color,
                    engine::Text::Align horizontal) {
  // The pivot follows the alignment, so position names the text box's left edge for Start, its
  // right edge for End and its centre otherwise.
  const float px = horizontal == engine::Text::Align::Start ? 0.0f : horizontal == engine::Text::Align::End ? 1.0f : 0.5f;
  engine::GameObject& o = Widget(parent, name, anchor, Vec2(px, 0.5f), position, size);
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.face = face;
  label.color = color;
  label.horizontal = horizontal;
  label.shadow = true;
  return label;
}

engine::Image& Icon(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                    engine::IconShape shape) {
  engine::GameObject& o = Widget(parent, name, anchor, Vec2(0.5f), position, Vec2(size));
  auto& image = o.AddComponent<engine::Image>();
  image.shape = engine::Image::Shape::Icon;
  image.icon = shape;
  return image;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           bool primary) {
  engine::GameObject& o = Widget(parent, name, anchor, Vec2(0.5f), position, size);
  auto& face = o.AddComponent<engine::Image>();
  face.shape = engine::Image::Shape::Rounded;
  // Taken from the shorter side, so length does not change the corners: 500 by 150 and 150 by 150
  // both give a radius of 48.
  face.cornerRadius = std::min(size.x, size.y) * 0.32f;
  face.color = primary ? Amber() : Slate();
  face.rimWidth = primary ? 5.0f : 4.0f;
  face.rimColor = primary ? Gold() : Rim();
  auto& button = o.AddComponent<engine::Button>();
  // a control out of reach (a price above the stored coins) is dimmed, yet its price and
  // caption stay readable
  button.disabledColor = engine::Vec4(0.6f, 0.6f, 0.6f, 0.85f);
  return button;
}

namespace {

// Lays the caption out and returns its label, and the icon's widget when it has one.
engine::Text& CaptionParts(engine::Button& button, const std::string& text, engine::IconShape icon, float fontSize,
                           engine::RectTransform*& iconRect, float& iconSize, float& gap) {
  engine::GameObject& o = button.gameObject();
  const Vec2 size = o.GetComponent<engine::RectTransform>()->sizeDelta;
  const bool withIcon = icon != engine::IconShape::None;
  iconSize = std::min(size.y * 0.55f, 90.0f);
  iconRect = nullptr;
  // the icon and the caption are centred as one group, measured in the reference's units
  gap = withIcon ? 24.0f : 0.0f;
  const float textWidth = engine::TextLayout::Width(o.world().Get<engine::UiSystem>().atlas(), text, engine::FontFace::Bold,
                                                    static_cast<int>(fontSize));
  const float group = (withIcon ? iconSize + gap : 0.0f) + textWidth;
  // For a button of 500 by 150 with an icon and a text 200 wide, the icon is 82.5 and the group
  // 82.5 + 24 + 200 = 306.5, so it starts at 96.75. The icon's centre is then at 138 and the
  // text's left edge at 203.25. A group wider than the button gives a negative start and overhangs
  // both sides equally.
  const float start = (size.x - group) * 0.5f;
  if (withIcon)
    iconRect = Icon(o, o.name + "_icon", Vec2(0, 0.5f), Vec2(start + iconSize * 0.5f, 0), iconSize, icon)
                   .gameObject()
                   .GetComponent<engine::RectTransform>();
  const float left = start + (withIcon ? iconSize + gap : 0.0f);
  // The extra 8 lies to the right of the text, since Start alignment holds it at the left edge, so
  // the centring does not shift.
  return Label(o, o.name + "_text", Vec2(0, 0.5f), Vec2(left, 0), Vec2(textWidth + 8, size.y), text, fontSize,
               engine::FontFace::Bold, Ink(), engine::Text::Align::Start);
}

}  // namespace

// Adds new children on each call and removes none, so caption a button once.
void Caption(engine::Button& button, const std::string& text, engine::IconShape icon, float fontSize) {
  engine::GameObject& o = button.gameObject();
  const Vec2 size = o.GetComponent<engine::RectTransform>()->sizeDelta;
  if (icon != engine::IconShape::None && text.empty()) {
    Icon(o, o.name + "_icon", Vec2(0.5f), Vec2(0), std::min(size.x, size.y) * 0.56f, icon);
    return;
  }
  engine::RectTransform* iconRect = nullptr;
  float iconSize = 0, gap = 0;
  CaptionParts(button, text, icon, fontSize, iconRect, iconSize, gap);
}

// Goes straight to CaptionParts, without the icon-only path, because a label must exist to carry
// the LocalizedText. The button's width, the icon's size and the gap go along, being the numbers
// the centring was worked out from; captionIcon is null when there is no icon.
void CaptionSaid(engine::Button& button, const std::string& key, engine::IconShape icon, float fontSize) {
  engine::RectTransform* iconRect = nullptr;
  float iconSize = 0, gap = 0;
  engine::Text& label = CaptionParts(button, Said(button.gameObject().world(), key), icon, fontSize, iconRect, iconSize, gap);
  auto& said = label.gameObject().AddComponent<LocalizedText>();
  said.key = key;
  said.label = label;
  said.captionWidth = button.gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x;
  said.captionIcon = iconRect;
  said.captionIconSize = iconSize;
  said.captionGap = gap;
}

engine::Text& LabelSaid(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        const std::string& key, float fontSize, engine::FontFace face, const Vec4& color,
                        engine::Text::Align horizontal) {
  engine::Text& label = Label(parent, name, anchor, position, size, Said(parent.world(), key), fontSize, face, color,
                              horizontal);
  auto& said = label.gameObject().AddComponent<LocalizedText>();
  said.key = key;
  said.label = label;
  return label;
}

Localization& Strings(engine::World& world) {
  Localization& strings = world.Get<Localization>();
  // A table that already has texts is left alone, so whichever caller comes first sets it up.
  if (strings.table().empty()) strings.SetTable(StringTable());
  return strings;
}

std::string Said(engine::World& world, const std::string& key) { return std::string(Strings(world).Text(key)); }

engine::AnimationCurve EaseOut() {
  // Leaves 0 with slope 2.2 and arrives at 1 with slope 0: halfway in time the value is already
  // 0.125 * 2.2 + 0.5 = 0.775.
  return engine::AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}});
}

engine::AnimationCurve Pulse() {
  // The wrap mode stays at Clamp, so past 0.9 the value holds at 0.53 unless the caller sets
  // postWrapMode, for example to PingPong for a cycle of 1.8.
  return engine::AnimationCurve({{0, 0.5f, 0, 0}, {0.9f, 0.53f, 0, 0}});
}

}  // namespace content::ui
