/*
 * Works as a one-slot mailbox between the menu and the host: each control leaves a request, and
 * the host collects it with TakeRequest. ShowReplays asks for the list, SetEntries receives the
 * answer and fills the rows, and WatchReplay turns a row's index back into that entry's path. A
 * newer request replaces one not yet taken.
 */
#include "ui/ReplayShelf.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/Localization.h"
#include "ui/effects/UI_Pong.h"

ReplayShelf* ReplayShelf::Of(const engine::World& world) {
  // the shelf's panel is hidden until the menu's control opens it
  for (const auto& root : world.Roots())
    if (ReplayShelf* shelf = root->GetComponentInChildren<ReplayShelf>(true)) return shelf;
  return nullptr;
}

// A date is rebuilt only when it passes every shape check; "2026-12-05 03:51" gives day "5", the
// text for "month12", "2026" and "03:51".
std::string ReplayShelf::DateText(const Localization& strings, const std::string& date) {
  // YYYY-MM-DD HH:MM
  const auto digits = [&](size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
      if (date[i] < '0' || date[i] > '9') return false;
    return true;
  };
  // The length is tested first, so the fixed positions read after it are within the string. The
  // digit checks also keep std::stoi from throwing below.
  if (date.size() != 16 || !digits(0, 4) || date[4] != '-' || !digits(5, 2) || date[7] != '-' || !digits(8, 2) ||
      date[10] != ' ' || !digits(11, 2) || date[13] != ':' || !digits(14, 2))
    return date;
  const int month = std::stoi(date.substr(5, 2));
  if (month < 1 || month > 12) return date;
  const std::string day = std::to_string(std::stoi(date.substr(8, 2)));
  const std::string monthName(strings.Text("month" + std::to_string(month)));
  return strings.Format("replayDate", {day, monthName, date.substr(0, 4), date.substr(11, 5)});
}

// Taking empties the slot, so a second call returns None and an empty path.
ReplayShelf::Request ReplayShelf::TakeRequest(std::string& path) {
  const Request r = pending;
  path = pendingPath;
  pending = Request::None;
  pendingPath.clear();
  return r;
}

// Rows past the end of the list are hidden. Entries past kRows stay in the list without a row.
void ReplayShelf::SetEntries(std::vector<Entry> entries) {
  listed = std::move(entries);
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject* row = rows[i].Get();
    if (!row) continue;
    const bool shown = i < static_cast<int>(listed.size());
    row->SetActive(shown);
    if (!shown) continue;
    const Entry& e = listed[static_cast<size_t>(i)];
    const Localization& strings = world().Get<Localization>();
    if (engine::Text* t = rowDate[i].Get()) t->text = DateText(strings, e.date);
    if (engine::Text* t = rowDistance[i].Get())
      t->text = e.distance >= 0 ? strings.Format("metres", {e.distance}) : std::string("-");
    // the avatar by its name in the language in use, as the menu shows it
    const std::string avatarKey = "avatar" + e.avatar;
    // An unknown avatar shows "-", and one without a translated name shows its raw id.
    if (engine::Text* t = rowAvatar[i].Get())
      t->text = e.avatar.empty() ? std::string("-") : strings.Has(avatarKey) ? std::string(strings.Text(avatarKey)) : e.avatar;
  }
  if (engine::GameObject* empty = txtEmpty.Get()) empty->SetActive(listed.empty());
}

void ReplayShelf::ShowFileControls(bool shown) {
  if (engine::GameObject* controls = fileControls.Get()) controls->SetActive(shown);
}

// The old rows are cleared before the panel shows, so a previous list isn't on view while the host
// prepares its answer.
void ReplayShelf::ShowReplays() {
  SetEntries({});
  if (engine::GameObject* panel = pl_replays.Get()) panel->SetActive(true);
  pending = Request::List;
}

void ReplayShelf::OnEnable() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->OpeningAction());
}

void ReplayShelf::CloseReplays() {
  if (UI_Pong* p = pong.Get()) StartRoutine(p->ClosingAction());
  else if (engine::GameObject* panel = pl_replays.Get()) panel->SetActive(false);
}

// The row is checked against the current list, since the list may have been emptied or shortened.
void ReplayShelf::WatchReplay(int row) {
  if (row < 0 || row >= static_cast<int>(listed.size())) return;
  pending = Request::Watch;
  pendingPath = listed[static_cast<size_t>(row)].path;
}

void ReplayShelf::OpenReplayFile() { pending = Request::OpenFile; }

void ReplayShelf::SaveLastReplay() { pending = Request::SaveLast; }
