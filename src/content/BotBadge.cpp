#include "content/BotBadge.h"

#include "content/BotBadgePlace.h"
#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

using engine::Vec2;
using namespace content::ui;

engine::GameObject& BuildBotBadge(engine::World& world) {
  engine::GameObject& root = world.CreateObject("BotBadge");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().sortOrder = 90;  // over the game's panels, under the adverts
  // where the screen beneath leaves room for it (BotBadgePlace moves it as the screens change)
  engine::GameObject& pill = Widget(root, "botBadge_pill", Vec2(0.5f, 1), Vec2(0.5f, 1), BotBadgePlace::kInMenu,
                                    Vec2(380, 96));
  root.AddComponent<BotBadgePlace>().pill = pill.GetComponent<engine::RectTransform>();
  engine::Image& face = PanelFace(pill, 48);
  face.raycastTarget = false;  // the bot's own taps, and a person's, go to what lies below
  Label(pill, "botBadge_title", Vec2(0.5f, 0.5f), Vec2(0, 14), Vec2(340, 46), "BOT PLAYING", 38,
        engine::FontFace::Bold, Gold());
  Label(pill, "botBadge_hint", Vec2(0.5f, 0.5f), Vec2(0, -24), Vec2(340, 34), "B takes over", 28,
        engine::FontFace::Regular, Ink());
  root.DontDestroyOnLoad();
  root.SetActive(false);
  return root;
}

}  // namespace content
