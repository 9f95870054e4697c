// The mixer's cost per 10 ms block of 16 pitched voices, with the allocations made inside the
// render path, and the time it takes to synthesise every clip of the game.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <vector>

#include "content/MusicComposer.h"
#include "content/SoundBank.h"
#include "content/SoundEffects.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

void BM_Mix16PitchedVoices(benchmark::State& state) {
  const content::SoundBank& bank = content::SoundBank::Get();
  engine::Mixer mixer(engine::kAudioRate);
  // two music tracks and fourteen effects, every one at its own pitch, the effects looping so
  // the voices stay busy for the whole measurement
  std::vector<const engine::AudioClip*> clips;
  clips.push_back(bank.tracks[1].clip.get());
  clips.push_back(bank.tracks[2].clip.get());
  for (const auto& e : bank.effects) clips.push_back(e.variants[0].get());
  for (int v = 0; v < 16; ++v) {
    engine::AudioCommand c;
    c.kind = engine::AudioCommand::Kind::Start;
    c.voice = static_cast<uint32_t>(v + 1);
    c.clip = clips[static_cast<size_t>(v) % clips.size()];
    c.volume = 0.3f;
    c.pitch = 0.9f + 0.013f * v;
    c.loop = true;
    mixer.Send(c);
  }
  constexpr int kBlock = engine::kAudioRate / 100;  // 10 ms
  std::vector<float> out(2 * kBlock);
  mixer.Render(out.data(), kBlock);
  int64_t blocks = 0;
  auto block = [&] {
    // a volume change each block, as a fade makes
    engine::AudioCommand c;
    c.kind = engine::AudioCommand::Kind::Volume;
    c.voice = static_cast<uint32_t>(blocks % 16 + 1);
    c.volume = 0.2f + 0.01f * static_cast<float>(blocks % 10);
    mixer.Send(c);
    mixer.Render(out.data(), kBlock);
    ++blocks;
  };
  // the callback path alone, counted apart from the benchmark's own bookkeeping
  const uint64_t before = bench::allocations;
  for (int i = 0; i < 1000; ++i) block();
  const double allocs = static_cast<double>(bench::allocations - before) / 1000.0;
  for (auto _ : state) {
    block();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.activeVoices();
  state.counters["allocs_per_block"] = allocs;
}
BENCHMARK(BM_Mix16PitchedVoices)->Unit(benchmark::kMicrosecond);

// Every effect and every track, made from nothing, as the first world of a process does.
void BM_SynthesiseEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank = content::SoundBank::Make();
    benchmark::DoNotOptimize(bank.tracks.data());
  }
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SynthesiseEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const content::EffectRecipe& r : content::EffectRecipes())
      for (int v = 0; v < r.variants; ++v) benchmark::DoNotOptimize(r.make(v).data());
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComposeTrack(benchmark::State& state) {
  const content::TrackStyle& style = content::MusicComposer::Tracks()[static_cast<size_t>(state.range(0))];
  state.SetLabel(style.name);
  for (auto _ : state) benchmark::DoNotOptimize(content::MusicComposer::Compose(style).data());
}
BENCHMARK(BM_ComposeTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
