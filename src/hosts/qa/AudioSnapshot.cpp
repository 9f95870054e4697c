/*
 * Writes the "audio" section of a snapshot: the music source's clip and levels as they stand now,
 * and the names of the effects started since the previous snapshot. A cursor kept in the world
 * remembers how far the record of starts has been read, so taking a snapshot moves it on and no
 * start is reported twice. Without an AudioManager or an AudioSystem the section is left out.
 */
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "hosts/qa/SnapshotRounding.h"
#include "hosts/qa/SnapshotSections.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// how far the snapshots have read the audio system's record of starts
struct ShotCursor final : engine::WorldService {
  explicit ShotCursor(engine::World&) {}
  uint64_t seen = 0;
};

}  // namespace

void AddAudioSnapshot(engine::World& world, Json& snapshot) {
  const AudioManager* audio = AudioManager::main.Get();
  engine::AudioSystem* system = world.Find<engine::AudioSystem>();
  if (!audio || !system) return;
  Json out = Json::object();
  const engine::AudioSource* music = audio->music;
  out["music"] = music && music->clip() ? Json(music->clip()->name()) : Json(nullptr);
  out["musicVolume"] = Rounded(audio->musicVolume());
  out["volume"] = music ? Rounded(music->volume()) : 0.0;  // the music source's, fades included
  out["pitch"] = music ? Rounded(music->pitch()) : 1.0;
  out["mute"] = audio->mute;
  // the effects started since the last snapshot, in order
  Json shots = Json::array();
  ShotCursor& cursor = world.Get<ShotCursor>();
  uint64_t missed = 0;
  // With seen at 5 and a start count of 8, indexes 5, 6 and 7 are read. A null entry counts as
  // missed, whatever source it came from; a start from a source other than sfx is passed over.
  for (uint64_t i = cursor.seen; i < system->startCount(); ++i) {
    const engine::AudioSystem::Start* s = system->StartAt(i);
    if (!s) ++missed;
    else if (s->source == audio->sfx) shots.push_back(s->clip->name());
  }
  cursor.seen = system->startCount();
  out["shots"] = std::move(shots);
  if (missed) out["missed"] = missed;
  out["playing"] = system->playingVoices();
  snapshot["audio"] = std::move(out);
}

}  // namespace hosts
