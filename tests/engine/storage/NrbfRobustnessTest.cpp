// Real files, cut short at every byte and changed one byte at a time: each result is either a
// clean refusal or a graph that walks, never a fault (run these under the asan preset too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NrbfTestSupport.h"
#include "engine/storage/NrbfReader.h"

namespace {

using namespace engine;
using Bytes = std::vector<std::uint8_t>;

struct Sample {
  std::string name;
  Bytes bytes;
};

// Corpus files come first, followed by two listings written on the spot, so the tests that loop
// over these still have input when the corpus folder is missing.
std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  for (const auto& path : nrbf_test::CorpusFiles()) {
    samples.push_back({path.filename().string(), nrbf_test::ReadBytes(path)});
  }
  samples.push_back({"written 4x5", nrbf_test::WriteMissions(nrbf_test::GridListing(4, 5))});
  samples.push_back({"written capacity 8", nrbf_test::WriteMissions(nrbf_test::GridListing(5, 2))});
  return samples;
}

void ExpectCleanRefusal(const NrbfReadResult& result, std::size_t size, const std::string& what) {
  // A fatal assertion returns from this helper only, before Error() is read on a good result; the
  // calling loop goes on to its next input.
  ASSERT_FALSE(result.Ok()) << what;
  EXPECT_FALSE(result.Error().message.empty()) << what;
  // An offset equal to size is allowed, because a reader can stop exactly at the end of its input.
  EXPECT_LE(result.Error().offset, size) << what << ": " << result.Error().Describe();
}

TEST(NrbfRobustnessTest, TheSeedCorpusIsReal) {
  const auto files = nrbf_test::CorpusFiles();
  // CorpusFiles() gives an empty list for a missing folder, and the loop below would then pass
  // without reading anything.
  ASSERT_GE(files.size(), 6u) << "expected the seed corpus at " << nrbf_test::CorpusDir();
  for (const auto& path : files) {
    const NrbfReadResult result = nrbf_test::ReadWithSampleLayouts(nrbf_test::ReadBytes(path));
    EXPECT_TRUE(result.Ok()) << path.filename() << ": " << result.Error().Describe();
  }
}

TEST(NrbfRobustnessTest, EveryTruncationIsRefused) {
  for (const Sample& sample : Samples()) {
    // The whole sample has to read first, or a refused prefix would say nothing about the cut.
    ASSERT_TRUE(nrbf_test::ReadWithSampleLayouts(sample.bytes).Ok()) << sample.name;
    for (std::size_t length = 0; length < sample.bytes.size(); ++length) {
      const Bytes cut(sample.bytes.begin(), sample.bytes.begin() + length);
      ExpectCleanRefusal(nrbf_test::ReadWithSampleLayouts(cut), length,
                         sample.name + " cut to " + std::to_string(length));
    }
  }
}

TEST(NrbfRobustnessTest, SingleByteChangesAreRefusedOrReadAsAGraph) {
  std::size_t refused = 0, read = 0;
  for (const Sample& sample : Samples()) {
    for (std::size_t at = 0; at < sample.bytes.size(); ++at) {
      const std::uint8_t original = sample.bytes[at];
      // For 0x00 these are 0x01, 0x80, 0x01, 0x00 and 0xFF; for 0xFF the cast wraps the increment
      // to 0x00.
      const std::uint8_t changes[] = {static_cast<std::uint8_t>(original ^ 0x01),
                                      static_cast<std::uint8_t>(original ^ 0x80),
                                      static_cast<std::uint8_t>(original + 1), 0x00, 0xFF};
      for (std::uint8_t changed : changes) {
        // An unchanged byte would read as the intact sample and be counted as a harmless change.
        if (changed == original) continue;
        Bytes bytes = sample.bytes;
        bytes[at] = changed;
        const NrbfReadResult result = nrbf_test::ReadWithSampleLayouts(bytes);
        if (result.Ok()) {
          // The returned digest is dropped; the accessor calls made along the way are the check.
          nrbf_test::WalkEverything(result.Graph());
          EXPECT_TRUE(result.Graph().Root().Exists());
          ++read;
        } else {
          ExpectCleanRefusal(result, bytes.size(), sample.name + " changed at " + std::to_string(at));
          ++refused;
        }
      }
    }
  }
  // Both outcomes occur: values change harmlessly, structure changes are caught.
  EXPECT_GT(read, 0u);
  EXPECT_GT(refused, 0u);
}

}  // namespace
