// brimvault-sounds: writes every effect variant and music track the game makes to WAV files,
// so that a person can listen to them, and says how long making them took.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/SoundBank.h"
#include "engine/audio/WavWriter.h"

// Exits 2 on a bad command line and 1 when the folder cannot be made or some file failed. A failed
// file doesn't stop the others from being written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brimvault-sounds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // With an error code passed in, a failure is reported through ec instead of a filesystem
  // exception; a folder that already exists is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "brimvault-sounds: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  const content::SoundBank& bank = content::SoundBank::Get();
  int failed = 0, written = 0;
  auto write = [&](const std::string& file, const engine::AudioClip& clip) {
    const std::string path = (dir / file).string();
    if (engine::WavWriter::WriteFile(path, clip.channels(), engine::kAudioRate, clip.Samples().data(), clip.frames())) {
      std::printf("%-28s %6.2f s %s\n", file.c_str(), clip.seconds(), clip.channels() == 2 ? "stereo" : "mono");
      ++written;
    } else {
      std::fprintf(stderr, "brimvault-sounds: cannot write %s\n", path.c_str());
      ++failed;
    }
  };
  for (const auto& e : bank.effects)
    for (size_t v = 0; v < e.variants.size(); ++v) {
      std::string file = "effect_";
      file += e.name;
      // Only effects with several variants get a number, counted from 1: an effect "x" with one
      // variant gives effect_x.wav, with two effect_x_1.wav and effect_x_2.wav.
      if (e.variants.size() > 1) {
        file += '_';
        file += std::to_string(v + 1);
      }
      file += ".wav";
      write(file, *e.variants[v]);
    }
  for (const auto& t : bank.tracks) write("music_" + t.name + ".wav", *t.clip);
  // Counts only the files that were written; 0.25 seconds of synthesis prints as 250 ms.
  std::printf("%d files in %s; synthesis took %.0f ms\n", written, dir.string().c_str(), bank.synthesisSeconds * 1000);
  return failed ? 1 : 0;
}
