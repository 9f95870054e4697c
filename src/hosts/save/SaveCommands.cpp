/*
 * Runs one save-file command per call and returns its exit code. RunSaveTool picks the command
 * from the arguments; check and dump both go through Load, which turns file bytes into an object
 * graph and then into missions, while write goes the other way, from JSON on the input stream to
 * bytes on disk. Failures travel as text in why, and the command prints them to err and returns 1.
 */
#include "hosts/save/SaveCommands.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/NrbfReader.h"
#include "hosts/save/MissionsJson.h"
#include "hosts/save/RecordListing.h"
#include "progress/MissionsFile.h"

namespace save_tool {

using Json = nlohmann::json;

namespace {

constexpr const char* usage =
    "usage: brimvault-save check FILE              exit 0 for a valid missions file, else why and exit 1\n"
    "       brimvault-save dump FILE [--records]   the saved state as JSON; --records adds every record\n"
    "       brimvault-save write FILE < state.json the same JSON from standard input, written as the game does\n"
    "       brimvault-save --help                  print this and exit\n";

// The file read as a missions file; the reason in why when it is not one.
struct Loaded {
  // Holds a failure until Load assigns the real result; kept beside the missions because Dump
  // lists its records.
  engine::NrbfReadResult graph = engine::NrbfReadResult::Failure({});
  std::vector<Missions> missions;
};

// Each of the three stages, reading bytes, parsing the graph and extracting missions, ends the
// load with its own reason, so a Loaded that comes back has a graph that parsed.
std::optional<Loaded> Load(const std::string& path, std::string& why) {
  std::string notRead;
  const std::optional<std::string> bytes = engine::AtomicFile::Read(path, MissionsFile::kMaxFileBytes, &notRead);
  if (!bytes) {
    why = "cannot read the file: " + notRead;
    return std::nullopt;
  }
  Loaded loaded;
  loaded.graph = engine::NrbfReader::Read({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  if (!loaded.graph.Ok()) {
    why = "not an object graph: " + loaded.graph.Error().Describe();
    return std::nullopt;
  }
  MissionsFile::ReadResult read = MissionsFile::FromGraph(loaded.graph.Graph());
  if (!read.missions) {
    why = read.error;
    return std::nullopt;
  }
  loaded.missions = std::move(*read.missions);
  return loaded;
}

// For two lines of 3 and 5 steps the report ends "a missions file of 2 lines, steps: 3 5".
int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string why;
  const std::optional<Loaded> loaded = Load(path, why);
  if (!loaded) {
    err << path << ": " << why << "\n";
    return 1;
  }
  out << path << ": a missions file of " << loaded->missions.size() << " lines, steps:";
  for (const Missions& line : loaded->missions) out << " " << line.missionDates.size();
  out << "\n";
  return 0;
}

int Dump(const std::string& path, bool records, std::ostream& out, std::ostream& err) {
  std::string why;
  const std::optional<Loaded> loaded = Load(path, why);
  if (!loaded) {
    err << path << ": " << why << "\n";
    return 1;
  }
  Json dump = MissionsToJson(loaded->missions);
  // Sits next to "lines", and MissionsFromJson looks only at "lines", so such a dump is still
  // accepted by write, with edits to the records having no effect.
  if (records) dump["records"] = RecordListing(loaded->graph.Graph());
  out << dump.dump(2) << "\n";
  return 0;
}

int Write(const std::string& path, std::istream& in, std::ostream& err) {
  // The false turns exceptions off: malformed or empty input comes back as a discarded value,
  // tested next. The file is not touched until the JSON has parsed and passed MissionsFromJson.
  const Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    err << "standard input is not JSON\n";
    return 1;
  }
  std::string why;
  const std::optional<std::vector<Missions>> missions = MissionsFromJson(json, why);
  if (!missions) {
    err << "standard input: " << why << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes = MissionsFile::Write(*missions);
  std::string error;
  if (!engine::AtomicFile::Write(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error)) {
    err << path << ": cannot write: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// Expects args without the program name. Counts and positions must match exactly: "dump --records
// FILE" falls through to the usage text on err and exit 2, whereas --help prints it to out and
// returns 0.
int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "check") return Check(args[1], out, err);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1], false, out, err);
  if (args.size() == 3 && args[0] == "dump" && args[2] == "--records") return Dump(args[1], true, out, err);
  if (args.size() == 2 && args[0] == "write") return Write(args[1], in, err);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << usage;
    return 0;
  }
  err << usage;
  return 2;
}

}  // namespace save_tool
