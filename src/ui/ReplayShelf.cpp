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

ReplayShelf::Request ReplayShelf::TakeRequest(std::string& path) {
  const Request r = pending;
  path = pendingPath;
  pending = Request::None;
  pendingPath.clear();
  return r;
}

void ReplayShelf::SetEntries(std::vector<Entry> entries) {
  listed = std::move(entries);
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject* row = rows[i].Get();
    if (!row) continue;
    const bool shown = i < static_cast<int>(listed.size());
    row->SetActive(shown);
    if (!shown) continue;
    const Entry& e = listed[static_cast<size_t>(i)];
    if (engine::Text* t = rowDate[i].Get()) t->text = e.date;
    const Localization& strings = world().Get<Localization>();
    if (engine::Text* t = rowDistance[i].Get())
      t->text = e.distance >= 0 ? strings.Format("metres", {e.distance}) : std::string("-");
    // the avatar by its name in the language in use, as the menu shows it
    const std::string avatarKey = "avatar" + e.avatar;
    if (engine::Text* t = rowAvatar[i].Get())
      t->text = e.avatar.empty() ? std::string("-") : strings.Has(avatarKey) ? std::string(strings.Text(avatarKey)) : e.avatar;
  }
  if (engine::GameObject* empty = txtEmpty.Get()) empty->SetActive(listed.empty());
}

void ReplayShelf::ShowFileControls(bool shown) {
  if (engine::GameObject* controls = fileControls.Get()) controls->SetActive(shown);
}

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

void ReplayShelf::WatchReplay(int row) {
  if (row < 0 || row >= static_cast<int>(listed.size())) return;
  pending = Request::Watch;
  pendingPath = listed[static_cast<size_t>(row)].path;
}

void ReplayShelf::OpenReplayFile() { pending = Request::OpenFile; }

void ReplayShelf::SaveLastReplay() { pending = Request::SaveLast; }
