/*
 * Turns the saved mission lines into an NRBF object graph and back. Write flattens the nested
 * lines into the counts and values the list writer takes, while Read parses bytes into a graph and
 * hands it to FromGraph, which looks members up by name. Reading is all or nothing: the first
 * entry or step of the wrong shape refuses the whole file, with an error naming its place.
 */
#include "progress/MissionsFile.h"

#include "engine/storage/NrbfNestedList.h"
#include "engine/storage/NrbfNestedListWriter.h"
#include "engine/storage/NrbfReader.h"

namespace {

using engine::NrbfNode;

MissionsFile::ReadResult Refused(std::string why) {
  return {std::nullopt, "not a list of Missions: " + std::move(why)};
}

}  // namespace

std::vector<std::uint8_t> MissionsFile::Write(const std::vector<Missions>& missions,
                                              std::int32_t capacity) {
  engine::NrbfNestedList list;
  list.libraryName = libraryName;
  list.entryClass = "Missions";
  list.arrayMember = "missionDates";
  list.itemClass = "MissionDate";
  list.itemFields = {{"completed", engine::NrbfPrimitiveType::Boolean},
                     {"progress", engine::NrbfPrimitiveType::Int32}};
  list.capacity = capacity;
  // Lines of 2 and 1 steps give counts {2, 1} and six values, each step adding its two in the
  // order of itemFields; another order would put values under the wrong field.
  for (const Missions& line : missions) {
    list.itemCounts.push_back(static_cast<std::int32_t>(line.missionDates.size()));
    for (const MissionDate& step : line.missionDates) {
      list.itemValues.push_back(engine::NrbfPrimitive::Boolean(step.completed));
      list.itemValues.push_back(engine::NrbfPrimitive::Int32(step.progress));
    }
  }
  // Only a capacity below the entry count makes the list fall apart; give the natural one then.
  if (capacity != 0 && capacity < static_cast<std::int64_t>(missions.size())) list.capacity = 0;
  return engine::NrbfNestedListWriter::Write(list).value_or(std::vector<std::uint8_t>{});
}

MissionsFile::ReadResult MissionsFile::Read(std::span<const std::uint8_t> bytes) {
  const engine::NrbfReadResult read = engine::NrbfReader::Read(bytes);
  if (!read.Ok()) return {std::nullopt, "not an object graph: " + read.Error().Describe()};
  return FromGraph(read.Graph());
}

MissionsFile::ReadResult MissionsFile::FromGraph(const engine::NrbfGraph& graph) {
  const NrbfNode root = graph.Root();
  if (!root.IsClass()) return Refused("the root is not an object");
  const NrbfNode items = root.Member("_items");
  const std::optional<std::int32_t> size = root.Member("_size").Int32();
  if (!items.IsArray()) return Refused("the root has no \"_items\" array");
  if (!size) return Refused("the root has no Int32 \"_size\"");
  // Size 3 with an array of 4 is accepted and reads three entries, as a list's backing array can
  // have spare slots; size 5 is refused before any element is touched.
  if (*size < 0 || static_cast<std::size_t>(*size) > items.Length()) {
    return Refused("\"_size\" " + std::to_string(*size) + " does not fit \"_items\" of length " +
                   std::to_string(items.Length()));
  }

  std::vector<Missions> missions(static_cast<std::size_t>(*size));
  for (std::size_t line = 0; line < missions.size(); ++line) {
    const std::string where = "entry " + std::to_string(line);
    const NrbfNode entry = items.Element(line);
    if (!entry.IsClass()) return Refused(where + " is not an object");
    const NrbfNode dates = entry.Member("missionDates");
    // Null has to be tested before IsArray, so that such a line keeps its empty step list instead
    // of being refused.
    if (dates.IsNull()) continue;
    if (!dates.IsArray()) return Refused(where + " has no \"missionDates\" array");
    std::vector<MissionDate>& steps = missions[line].missionDates;
    steps.reserve(dates.Length());
    for (std::size_t step = 0; step < dates.Length(); ++step) {
      const std::string at = where + " step " + std::to_string(step);
      const NrbfNode date = dates.Element(step);
      if (!date.IsClass()) return Refused(at + " is not an object");
      // The optionals tell a missing or wrongly typed member from a stored false or 0.
      const std::optional<bool> completed = date.Member("completed").Bool();
      const std::optional<std::int32_t> progress = date.Member("progress").Int32();
      if (!completed) return Refused(at + " has no Boolean \"completed\"");
      if (!progress) return Refused(at + " has no Int32 \"progress\"");
      steps.emplace_back(*completed, *progress);
    }
  }
  return {std::move(missions), {}};
}
