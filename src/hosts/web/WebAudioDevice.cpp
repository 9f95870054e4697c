#include "hosts/web/WebAudioDevice.h"

#include <emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "hosts/common/ReplayTheatreSound.h"

extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_audio_render(engine::Mixer* mixer, float* out, int frames) {
  mixer->Render(out, frames);
}
extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_theatre_audio_render(hosts::ReplayTheatreSound* sound, float* out, int frames) {
  sound->Pull(out, frames);
}

namespace {

// 1 when a context is made (running or waiting for the first gesture), 0 without Web Audio
// `theatre`: the source is the replay theatre's sound rather than a world's mixer
EM_JS(int, brimvault_audio_open, (void* source, int theatre, float* block, int frames, int rate), {
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextType) return 0;
  let context;
  try {
    context = new AudioContextType({ sampleRate: rate, latencyHint: "interactive" });
  } catch (e) {
    return 0;
  }
  if (context.sampleRate !== rate) {  // the mixer's clips are made at its rate; no resampling here
    context.close();
    return 0;
  }
  const node = context.createScriptProcessor(frames, 0, 2);
  // blocks played and the loudest sample of the last one, for QA's ears and the tests
  const heard = { blocks: 0, peak: 0 };
  node.onaudioprocess = event => {
    const left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
    if (theatre) _brimvault_theatre_audio_render(source, block, frames);
    else _brimvault_audio_render(source, block, frames);
    const samples = HEAPF32.subarray(block >> 2, (block >> 2) + 2 * frames);
    let peak = 0;
    for (let i = 0; i < frames; ++i) {
      left[i] = samples[2 * i];
      right[i] = samples[2 * i + 1];
      peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    }
    heard.blocks += 1;
    heard.peak = peak;
  };
  node.connect(context.destination);

  // the first gesture starts the sound; a hidden page is quiet until it is shown again
  const gestures = ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"];
  // (a context closed with its world, when the theatre opens, takes no more gestures)
  const start = () => {
    if (context.state === "closed") {
      gestures.forEach(g => window.removeEventListener(g, start, true));
      return;
    }
    if (document.hidden) return;
    context.resume().then(() => {
      if (context.state === "running") gestures.forEach(g => window.removeEventListener(g, start, true));
    });
  };
  gestures.forEach(g => window.addEventListener(g, start, true));
  document.addEventListener("visibilitychange", () => {
    if (context.state === "closed") return;
    if (document.hidden) context.suspend();
    else if (Module.brimvaultAudioStarted) context.resume();
  });
  context.onstatechange = () => { if (context.state === "running") Module.brimvaultAudioStarted = true; };
  Module.brimvaultAudio = { context, node, heard };
  // (no object spread: the build's JavaScript optimiser reads an older language)
  (Module.brimvault = Module.brimvault || {}).audio = () => Object.assign({ state: context.state, rate: context.sampleRate }, heard);
  return 1;
});

EM_JS(int, brimvault_audio_running, (), {
  return Module.brimvaultAudio && Module.brimvaultAudio.context.state === "running" ? 1 : 0;
});

EM_JS(void, brimvault_audio_close, (), {
  if (!Module.brimvaultAudio) return;
  // a block already due may still be asked for while the context closes: not of this mixer,
  // which goes with its world
  Module.brimvaultAudio.node.onaudioprocess = null;
  Module.brimvaultAudio.node.disconnect();
  Module.brimvaultAudio.context.close();
  Module.brimvaultAudio = null;
});

}  // namespace

namespace hosts {

WebAudioDevice::WebAudioDevice(engine::Mixer* m) : mixer(m), scratch(2 * kBlockFrames) {}

WebAudioDevice::~WebAudioDevice() { brimvault_audio_close(); }

void WebAudioDevice::Attach(engine::World& world) {
  engine::AudioSystem& audio = world.Get<engine::AudioSystem>();
  std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(&audio.mixer()));
  if (!brimvault_audio_open(&audio.mixer(), 0, device->scratch.data(), kBlockFrames, audio.mixer().outputRate())) {
    world.log().Warning("audio: this browser has no Web Audio at the mixer's rate; the game runs on without sound");
    return;
  }
  audio.SetDevice(std::move(device));
}

std::unique_ptr<WebAudioDevice> WebAudioDevice::Play(ReplayTheatreSound& sound) {
  std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(nullptr));
  if (!brimvault_audio_open(&sound, 1, device->scratch.data(), kBlockFrames, engine::kAudioRate)) return nullptr;
  return device;
}

void WebAudioDevice::Advance(double realSeconds) {
  if (!mixer) return;
  if (brimvault_audio_running()) {
    owedFrames = 0;
    return;
  }
  // the script processor renders into scratch as well, but only while running, on this thread
  owedFrames += realSeconds * mixer->outputRate();
  while (owedFrames >= 1) {
    const int frames = owedFrames >= kBlockFrames ? kBlockFrames : static_cast<int>(owedFrames);
    mixer->Render(scratch.data(), frames);
    owedFrames -= frames;
  }
}

}  // namespace hosts
