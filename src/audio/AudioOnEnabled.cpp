/*
 * On Start, hands its track name to the manager, if one exists.
 */
#include "audio/AudioOnEnabled.h"

#include "audio/AudioManager.h"

void AudioOnEnabled::Start() {
  if (AudioManager* audio = AudioManager::main.Get()) audio->PlayMusic(clip);
}
