/*
 * Builds the replay shelf's widgets in code and stores them in the fields of a ReplayShelf
 * component on the panel. The rows start hidden with blank labels, so nothing shows in them until
 * text is set and the row is activated. Presses travel the other way: each button's listener calls
 * a method of that same component, which holds the behaviour.
 */
#include "content/ReplayShelfContent.h"

#include <string>

#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/ReplayShelf.h"
#include "ui/effects/UI_Fader.h"
#include "ui/effects/UI_Pong.h"

namespace content {

using engine::FontFace;
using engine::GameObject;
using engine::IconShape;
using engine::Text;
using engine::Vec2;
using namespace content::ui;

// The listeners hold the shelf by reference, including the one on menuBottom, which is outside the
// panel. The ReplayShelf component must therefore outlive the buttons in both places.
void BuildReplayShelf(GameObject& panel, GameObject& menuBottom) {
  auto& shelf = panel.AddComponent<ReplayShelf>();
  shelf.pl_replays = panel;
  // it pops in and out as the shop does
  panel.AddComponent<engine::CanvasGroup>();
  panel.AddComponent<UI_Fader>().timeTrans = 0.25f;
  auto& pong = panel.AddComponent<UI_Pong>();
  pong.scaleCurve = EaseOut();
  pong.scaleFactor = 0.8f;
  shelf.pong = pong;
  Card opening = PanelCard(panel, {.name = "replaysCard",
                                   .position = Vec2(0, 40),
                                   .size = Vec2(984, 1440),
                                   .radius = 44,
                                   .title = "txtReplaysTitle",
                                   .titleKey = "replays",
                                   .titleSize = 76,
                                   .titleColor = Gold(),
                                   .close = "btnCloseReplays"});
  GameObject& card = opening.card;
  engine::Button& close = opening.close;
  close.AddListener([&shelf] { shelf.CloseReplays(); });

  // a row a recording, newest first: when, with whom, and how far the best run went
  for (int i = 0; i < ReplayShelf::kRows; ++i) {
    // The index keeps widget names unique and ties a row to its slot in rowDate, rowAvatar,
    // rowDistance and rows.
    const std::string n = std::to_string(i);
    // Rows hang from the card's top and step down 190: row 0 at -290, row 1 at -480. A height of
    // 170 leaves 20 between them.
    engine::Button& row = MakeButton(card, "btnReplay" + n, Vec2(0.5f, 1), Vec2(0, -290 - i * 190.0f), Vec2(880, 170), false);
    GameObject& o = row.gameObject();
    Icon(o, "btnReplay" + n + "_icon", Vec2(0, 0.5f), Vec2(80, 0), 80, IconShape::Play);
    shelf.rowDate[i] = Label(o, "txtReplayDate" + n, Vec2(0, 0.5f), Vec2(150, 30), Vec2(440, 64), "", 40, FontFace::Bold,
                             Ink(), Text::Align::Start);
    shelf.rowAvatar[i] = Label(o, "txtReplayAvatar" + n, Vec2(0, 0.5f), Vec2(150, -34), Vec2(440, 56), "", 40,
                               FontFace::Regular, Ink(), Text::Align::Start);
    Icon(o, "btnReplay" + n + "_distance", Vec2(1, 0.5f), Vec2(-232, 0), 60, IconShape::Distance);
    shelf.rowDistance[i] = Label(o, "txtReplayDistance" + n, Vec2(1, 0.5f), Vec2(-40, 0), Vec2(190, 90), "", 56,
                                 FontFace::Bold, Gold(), Text::Align::End);
    // The index is captured by value, so a row keeps its own number after the loop moves on;
    // capturing it by reference would dangle.
    row.AddListener([&shelf, i] { shelf.WatchReplay(i); });
    shelf.rows[i] = o;
    o.SetActive(false);
  }
  // This sits at -500, in the space of the second row (-480), so the message and filled rows would
  // overlap. Unlike the rows it is left active here.
  Text& empty = LabelSaid(card, "txtReplaysEmpty", Vec2(0.5f, 1), Vec2(0, -500), Vec2(820, 200), "replaysEmpty", 44, FontFace::Regular, Ink());
  empty.wrap = true;
  shelf.txtEmpty = empty.gameObject();

  // the browser's: a recording from a file, and the last run's saved as one
  GameObject& files = Widget(card, "replaysFiles", Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 60), Vec2(880, 150));
  // Offsets of 215 are half of the 430 width, so the two buttons reach the strip's outer edges and
  // leave 20 of its 880 between them.
  engine::Button& open = MakeButton(files, "btnOpenReplay", Vec2(0, 0.5f), Vec2(215, 0), Vec2(430, 150), false);
  CaptionSaid(open, "replayOpenFile", IconShape::Play, 46);
  open.AddListener([&shelf] { shelf.OpenReplayFile(); });
  engine::Button& save = MakeButton(files, "btnSaveReplay", Vec2(1, 0.5f), Vec2(-215, 0), Vec2(430, 150), false);
  CaptionSaid(save, "replaySaveLast", IconShape::Check, 46);
  save.AddListener([&shelf] { shelf.SaveLastReplay(); });
  shelf.fileControls = files;
  // Hiding the parent hides both file buttons at once, and fileControls is the one handle needed
  // to bring them back.
  files.SetActive(false);

  // the menu's control that opens the shelf, on the play button's right (a locked avatar's
  // badge takes its left)
  engine::Button& replays = MakeButton(menuBottom, "btnReplays", Vec2(0.5f, 0), Vec2(414, 435), Vec2(150, 150), false);
  Caption(replays, "", IconShape::Video);
  replays.AddListener([&shelf] { shelf.ShowReplays(); });
}

}  // namespace content
