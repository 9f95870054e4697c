/*
 * Writes a WAV file in one pass and returns to the header at the end. Open puts down 44 header
 * bytes with a data size of zero, Write appends converted samples and counts their bytes, and
 * Close fills in both sizes. Errors gather in one flag along the way, so the result of Close is
 * what tells whether the writing succeeded.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void Put32(unsigned char* p, uint32_t v) {
  // Shifting out the lowest byte first gives the little-endian order of WAV on any machine:
  // 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void Header(unsigned char* h, int channels, int rate, uint32_t dataBytes) {
  const unsigned char riff[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  std::copy(riff, riff + 16, h);
  // The RIFF size leaves out the first 8 bytes of the file, so of the 44 header bytes 36 are
  // counted.
  Put32(h + 4, 36 + dataBytes);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // integer PCM
  Put16(h + 22, static_cast<uint16_t>(channels));
  Put32(h + 24, static_cast<uint32_t>(rate));
  // Bytes per second, at two bytes a sample: 48000 Hz in stereo gives 192000.
  Put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
  Put16(h + 32, static_cast<uint16_t>(channels * 2));
  Put16(h + 34, 16);
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  Put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int channels, int rate) {
  Close();
  file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  channelCount = channels;
  dataBytes = 0;
  failed = false;
  unsigned char h[44];
  Header(h, channels, rate, 0);
  // the rate is kept in the header written now; Close only patches the sizes
  failed = std::fwrite(h, 1, sizeof h, file) != sizeof h;
  return !failed;
}

void WavWriter::Write(const float* samples, size_t frames) {
  if (!file) return;
  unsigned char buffer[2048];
  const size_t count = frames * static_cast<size_t>(channelCount);
  size_t used = 0;
  for (size_t i = 0; i < count; ++i) {
    const float s = std::clamp(samples[i], -1.0f, 1.0f);
    Put16(buffer + used, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    used += 2;
    // The buffer takes 1024 samples of two bytes, so it fills exactly; the second test flushes a
    // shorter remainder after the last sample.
    if (used == sizeof buffer || i + 1 == count) {
      failed |= std::fwrite(buffer, 1, used, file) != used;
      dataBytes += used;
      used = 0;
    }
  }
}

bool WavWriter::Close() {
  // With no file open the earlier result stands, so closing twice gives the same answer and the
  // destructor may follow an explicit Close.
  if (!file) return !failed;
  // a RIFF size field holds 32 bits: a longer run keeps its first 4 GB readable
  const uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xFFFFFFFFu - 36));
  unsigned char size[4];
  Put32(size, 36 + bytes);
  failed |= std::fseek(file, 4, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file) != 4;
  Put32(size, bytes);
  failed |= std::fseek(file, 40, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file) != 4;
  failed |= std::fclose(file) != 0;
  file = nullptr;
  return !failed;
}

bool WavWriter::WriteFile(const std::string& path, int channels, int rate, const float* samples, size_t frames) {
  WavWriter w;
  if (!w.Open(path, channels, rate)) return false;
  w.Write(samples, frames);
  return w.Close();
}

}  // namespace engine
