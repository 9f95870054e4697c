#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine
class Localization;
class UI_Pong;

// The menu's shelf of kept recordings (pl_replays): each row says when a session was played,
// how far its best run went and with which avatar; choosing one asks for it to be watched. The
// recordings are the host's (the game only plays), so the shelf asks and the host answers: it
// fills the rows when the shelf opens, and takes the choice.
class ReplayShelf : public engine::Component {
 public:
  struct Entry {
    std::string path;    // the recording, as the host knows it
    std::string date;    // when the session began, "YYYY-MM-DD HH:MM" (UTC), or another text to show as it is
    int32_t distance = -1;  // the session's best run in metres; -1 when not known
    std::string avatar;  // that run's avatar; "" when not known
  };
  static constexpr int kRows = 5;  // the hosts keep the newest five

  // The scene's shelf, shown or not; null when the scene has none.
  static ReplayShelf* Of(const engine::World& world);
  // An entry's date as its row shows it in the language in use ("31 Dec 2026 03:51",
  // "31. Dez. 2026, 03:51"); a date of another shape as it is.
  static std::string DateText(const Localization& strings, const std::string& date);

  // designer-set
  engine::Ref<engine::GameObject> pl_replays;
  engine::Ref<UI_Pong> pong;  // the shelf's pop in and out
  engine::Ref<engine::GameObject> rows[kRows];
  engine::Ref<engine::Text> rowDate[kRows], rowDistance[kRows], rowAvatar[kRows];
  engine::Ref<engine::GameObject> txtEmpty;
  engine::Ref<engine::GameObject> fileControls;  // open a file, save the last run: where the host has files to give

  // What the shelf asks of the host, taken once.
  enum class Request { None, List, Watch, OpenFile, SaveLast };
  Request TakeRequest(std::string& path);
  // The host's answer to List: the rows, newest first (at most kRows shown).
  void SetEntries(std::vector<Entry> entries);
  // Where the host can open and save files of the player's choosing (the browser).
  void ShowFileControls(bool shown);
  const std::vector<Entry>& entries() const { return listed; }

  // Each time the shelf opens it pops in.
  void OnEnable() override;

  // the controls' operations
  void ShowReplays();
  void CloseReplays();
  void WatchReplay(int row);
  void OpenReplayFile();
  void SaveLastReplay();

 private:
  std::vector<Entry> listed;
  Request pending = Request::None;
  std::string pendingPath;
};
