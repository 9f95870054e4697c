// Feeds arbitrary bytes to the MS-NRBF reader. Any input must end in a clean refusal or a
// graph that can be walked; a graph of the missions shape must also survive a write and a
// second read unchanged. The sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/storage/NrbfNestedListReader.h"
#include "engine/storage/NrbfNestedListWriter.h"
#include "engine/storage/NrbfReader.h"

namespace {

using namespace engine;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The seed corpus holds .NET files written without member types; knowing two layouts lets the
// fuzzer reach the typed path of untyped records.
const NrbfTypeInfo pointLayout[] = {NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32),
                                    NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)};
const NrbfTypeInfo tallyLayout[] = {NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean),
                                    NrbfTypeInfo::Primitive(NrbfPrimitiveType::Decimal),
                                    NrbfTypeInfo::Primitive(NrbfPrimitiveType::Char),
                                    NrbfTypeInfo::String()};
const NrbfKnownClass knownClasses[] = {{"Point", pointLayout}, {"Tally", tallyLayout}};

const NrbfNestedList::Field missionFields[] = {{"completed", NrbfPrimitiveType::Boolean},
                                               {"progress", NrbfPrimitiveType::Int32}};

std::uint64_t Walk(const NrbfGraph& graph) {
  std::uint64_t digest = 0;
  for (std::size_t i = 0; i < graph.ObjectCount(); ++i) {
    const NrbfNode object = graph.ObjectAt(i);
    digest += object.ClassName().size() + object.LibraryName().size();
    if (auto text = object.String()) digest += text->size();
    for (std::size_t m = 0; m < object.MemberCount(); ++m) {
      // A lookup by name scans the members; past a few dozen, walk by position so a class of
      // thousands of members does not turn one run into a quadratic crawl.
      const NrbfNode member = m < 64 ? object.Member(object.MemberName(m)) : object.MemberAt(m);
      if (auto value = member.Primitive()) digest += value->Bits();
      digest += static_cast<std::uint64_t>(object.MemberAt(m).Kind());
      if (auto type = object.MemberType(m)) digest += type->className.size();
    }
    for (std::size_t e = 0; e < object.Length(); ++e) {
      digest += static_cast<std::uint64_t>(object.Element(e).Kind());
    }
    for (std::size_t axis = 0; axis < object.Rank(); ++axis) {
      digest += static_cast<std::uint32_t>(object.Dimension(axis) + object.LowerBound(axis));
    }
  }
  return digest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NrbfReadOptions options;
  options.knownClasses = knownClasses;
  options.maxNullRunSlots = 1 << 16;  // keeps each run quick
  const NrbfReadResult result = NrbfReader::Read({data, size}, options);
  if (!result.Ok()) {
    Require(!result.Error().message.empty());
    Require(result.Error().offset <= size);
    Require(!result.Graph().Root().Exists());
    return 0;
  }
  const NrbfGraph& graph = result.Graph();
  Require(graph.Root().Exists());
  volatile std::uint64_t sink = Walk(graph);
  (void)sink;

  const auto list = NrbfNestedListReader::Read(graph, "missionDates", missionFields);
  if (!list) return 0;
  const auto written = NrbfNestedListWriter::Write(*list);
  Require(written.has_value());
  const NrbfReadResult again = NrbfReader::Read(*written);
  Require(again.Ok());
  const auto reread = NrbfNestedListReader::Read(again.Graph(), "missionDates", missionFields);
  Require(reread.has_value());
  Require(reread->itemCounts == list->itemCounts);
  Require(reread->itemValues == list->itemValues);
  Require(reread->capacity == list->capacity);
  return 0;
}
