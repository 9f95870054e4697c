#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/NrbfGraph.h"
#include "engine/storage/NrbfNestedList.h"
#include "engine/storage/NrbfReader.h"

// Shared by the storage tests: files, the missions shape in the game's names, and a text
// listing of a missions graph that both this side and the .NET oracle can print.
namespace nrbf_test {

std::filesystem::path SourceDir();
std::filesystem::path CorpusDir();  // fuzz/corpus/nrbf
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::filesystem::path> CorpusFiles();

inline constexpr std::string_view gameLibrary =
    "Brimvault, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A listing is "capacity N", then a line per entry: t<progress> for a completed step,
// f<progress> for an open one, "-" for no steps, "null" for no step array.
std::string Listing(const engine::NrbfGraph& graph);
// The missions list a listing describes ("null" entries cannot be written by the game).
engine::NrbfNestedList MissionsList(std::string_view listing,
                                    std::string_view library = gameLibrary);
std::vector<std::uint8_t> WriteMissions(std::string_view listing,
                                        std::string_view library = gameLibrary);

// A listing of lines x steps with varied values.
std::string GridListing(int lines, int steps);

// Reads the oracle's general sample (its untyped form needs its layouts told).
engine::NrbfReadResult ReadWithSampleLayouts(const std::vector<std::uint8_t>& bytes);

// Touches every object, member and element of a graph through the public walk, the way a
// curious caller would; returns a digest so the walk cannot be skipped.
std::uint64_t WalkEverything(const engine::NrbfGraph& graph);

}  // namespace nrbf_test
