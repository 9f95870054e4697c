/*
 * Registers the script operations that drive music, effects, mute, pitch and volume. Each handler
 * ignores the world it is given and reaches the manager through the static AudioManager::main,
 * looked up again at every call.
 */
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/World.h"
#include "hosts/headless/ScriptCall.h"
#include "hosts/headless/ScriptSections.h"

namespace hosts {

namespace {

AudioManager& Main() {
  AudioManager* audio = AudioManager::main.Get();
  // HeadlessHost::Apply catches this and stops the run with the script line and the operation's
  // name in the message.
  if (!audio) throw CallError("the scene has no audio manager");
  return *audio;
}

}  // namespace

void AddAudioCalls(ScriptCalls& calls) {
  // every caller goes through the published instance, as the game does
  AddCall(calls, "AudioManager.PlayMusic", [](engine::World&, std::string name) { Main().PlayMusic(name); });
  AddCall(calls, "AudioManager.Shot", [](engine::World&, std::string name) { Main().Shot(name); });
  AddCall(calls, "AudioManager.MuteButton", [](engine::World&) { Main().MuteButton(); });
  AddCall(calls, "AudioManager.PitchSpeed", [](engine::World&) { Main().PitchSpeed(); });
  AddCall(calls, "AudioManager.ChangeMusicVolume", [](engine::World&, float v) { Main().ChangeMusicVolume(v); });
  AddCall(calls, "AudioManager.ChangeSFXVolume", [](engine::World&, float v) { Main().ChangeSFXVolume(v); });
}

}  // namespace hosts
