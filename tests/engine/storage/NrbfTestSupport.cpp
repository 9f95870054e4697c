/*
 * Supplies the NRBF tests with input bytes, a reader set up for the sample classes, and ways to
 * inspect the result. A small text listing ties the pieces together: GridListing generates one,
 * MissionsList parses it into the writer's flat form, WriteMissions turns that into bytes, and
 * Listing renders a read graph back to the same notation. WalkEverything instead touches a graph
 * of any shape. The helpers share no mutable state, so they can be called in any order.
 */
#include "NrbfTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/storage/NrbfNestedListWriter.h"

namespace nrbf_test {

using namespace engine;

// The environment variable wins. Otherwise four parent steps strip the file name, storage, engine
// and tests from __FILE__, so moving this file to another depth changes the number of steps
// needed.
std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("BRIMVAULT_SOURCE_DIR")) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

std::filesystem::path CorpusDir() { return SourceDir() / "fuzz" / "corpus" / "nrbf"; }

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators keep whitespace bytes, which formatted extraction would skip. A file
  // that cannot be opened yields an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  // The directory_iterator constructor throws on a missing folder, so that case returns an empty
  // list first.
  if (!std::filesystem::is_directory(CorpusDir())) return files;
  for (const auto& entry : std::filesystem::directory_iterator(CorpusDir())) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified; sorting keeps the test order stable between
  // machines.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Listing(const NrbfGraph& graph) {
  const NrbfNode root = graph.Root();
  const NrbfNode items = root.Member("_items");
  // Without a readable _size the loop below does not run, and the text holds just the capacity
  // line.
  const int size = root.Member("_size").Int32().value_or(-1);
  std::ostringstream text;
  text << "capacity " << items.Length() << "\n";
  // Bounded by _size rather than the array length, so spare capacity slots are not listed.
  for (int i = 0; i < size; ++i) {
    const NrbfNode steps = items.Element(static_cast<std::size_t>(i)).Member("missionDates");
    if (steps.IsNull()) {
      text << "null\n";
      continue;
    }
    if (steps.Length() == 0) {
      text << "-\n";
      continue;
    }
    for (std::size_t s = 0; s < steps.Length(); ++s) {
      const NrbfNode step = steps.Element(s);
      // A step is its flag letter followed by its progress, such as t114; if neither value can be
      // read it prints f-1.
      text << (s ? " " : "") << (step.Member("completed").Bool().value_or(false) ? 't' : 'f')
           << step.Member("progress").Int32().value_or(-1);
    }
    text << "\n";
  }
  return text.str();
}

// Reads the notation that Listing prints, except for its null lines: std::stoi would be handed
// "ull" and throw.
NrbfNestedList MissionsList(std::string_view listing, std::string_view library) {
  NrbfNestedList list;
  list.libraryName = library;
  list.entryClass = "Missions";
  list.arrayMember = "missionDates";
  list.itemClass = "MissionDate";
  list.itemFields = {{"completed", NrbfPrimitiveType::Boolean}, {"progress", NrbfPrimitiveType::Int32}};
  std::istringstream lines{std::string(listing)};
  std::string line;
  while (std::getline(lines, line)) {
    // Blank lines add no entry, which is why an entry without steps has to be written as "-".
    if (line.empty()) continue;
    if (line.rfind("capacity ", 0) == 0) {
      // The prefix with its space is nine characters, so "capacity 8" leaves "8".
      list.capacity = std::stoi(line.substr(9));
      continue;
    }
    std::int32_t count = 0;
    if (line != "-") {
      std::istringstream tokens(line);
      std::string token;
      while (tokens >> token) {
        // Values go into one flat list in itemFields order, flag before progress. "t0 f7" appends
        // true, 0, false, 7 and gives a count of 2, which is what marks where this entry ends.
        list.itemValues.push_back(NrbfPrimitive::Boolean(token[0] == 't'));
        list.itemValues.push_back(NrbfPrimitive::Int32(std::stoi(token.substr(1))));
        ++count;
      }
    }
    list.itemCounts.push_back(count);
  }
  return list;
}

std::vector<std::uint8_t> WriteMissions(std::string_view listing, std::string_view library) {
  return NrbfNestedListWriter::Write(MissionsList(listing, library)).value();
}

std::string GridListing(int lines, int steps) {
  std::ostringstream text;
  text << "capacity " << NrbfNestedListWriter::GrowthCapacity(static_cast<std::size_t>(lines)) << "\n";
  for (int line = 0; line < lines; ++line) {
    if (steps == 0) text << "-";
    for (int step = 0; step < steps; ++step) {
      text << (step ? " " : "") << ((line + step) % 3 == 0 ? 't' : 'f') << (line * 100 + step * 7);
    }
    text << "\n";
  }
  return text.str();
}

NrbfReadResult ReadWithSampleLayouts(const std::vector<std::uint8_t>& bytes) {
  using T = NrbfTypeInfo;
  using P = NrbfPrimitiveType;
  // These tables carry types without member names, so position alone ties a type to its member;
  // keep the order when editing.
  static const T sample[] = {
      T::Primitive(P::Boolean), T::Primitive(P::Byte),    T::Primitive(P::SByte),
      T::Primitive(P::Char),    T::Primitive(P::Int16),   T::Primitive(P::UInt16),
      T::Primitive(P::Int32),   T::Primitive(P::UInt32),  T::Primitive(P::Int64),
      T::Primitive(P::UInt64),  T::Primitive(P::Single),  T::Primitive(P::Double),
      T::Primitive(P::Decimal), T::Primitive(P::DateTime), T::Primitive(P::TimeSpan),
      T::String(),              T::String(),              T::String(),
      T::Object(),              T::Object(),              T::Object(),
      T::Object(),              T::Object(),              T::Object(),
      T::Object(),              T::Object(),              T::Object(),
      T::Object(),              T::Object(),              T::Object(),
      T::Object()};
  static const T point[] = {T::Primitive(P::Int32), T::Primitive(P::Int32)};
  static const T shade[] = {T::Primitive(P::Int32)};
  static const T intList[] = {T::Object(), T::Primitive(P::Int32), T::Primitive(P::Int32)};
  static const NrbfKnownClass known[] = {
      {"Sample", sample},
      {"Point", point},
      {"Shade", shade},
      {"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
       "Culture=neutral, PublicKeyToken=b77a5c561934e089]]",
       intList},
  };
  NrbfReadOptions options;
  options.knownClasses = known;
  return NrbfReader::Read(bytes, options);
}

// Folds what it reads into a digest by xor and then multiply, so visiting order affects the
// result. Text contributes its length, not its characters.
std::uint64_t WalkEverything(const NrbfGraph& graph) {
  std::uint64_t digest = 1469598103934665603ull;
  auto mix = [&digest](std::uint64_t value) { digest = (digest ^ value) * 1099511628211ull; };
  auto visit = [&](const NrbfNode& node) {
    mix(static_cast<std::uint64_t>(node.Kind()));
    if (auto primitive = node.Primitive()) {
      mix(primitive->Bits());
      if (auto text = primitive->AsDecimalText()) mix(text->size());
    }
    if (auto text = node.String()) mix(text->size());
    // Going through 32 bits first turns -1 into 0xFFFFFFFF instead of extending the sign across
    // all 64 bits.
    if (auto id = node.ObjectId()) mix(static_cast<std::uint32_t>(*id));
  };
  visit(graph.Root());
  // Goes through the flat object table and never follows references, so a cyclic graph still ends.
  for (std::size_t i = 0; i < graph.ObjectCount(); ++i) {
    const NrbfNode object = graph.ObjectAt(i);
    visit(object);
    mix(object.ClassName().size() + object.LibraryName().size());
    for (std::size_t m = 0; m < object.MemberCount(); ++m) {
      mix(object.MemberName(m).size());
      if (auto type = object.MemberType(m)) mix(type->className.size());
      visit(object.MemberAt(m));
      // Fetches the same member again by name, so lookup by name is exercised as well as lookup by
      // index.
      visit(object.Member(object.MemberName(m)));
    }
    for (std::size_t e = 0; e < object.Length(); ++e) visit(object.Element(e));
    for (std::size_t axis = 0; axis < object.Rank(); ++axis) {
      mix(static_cast<std::uint32_t>(object.Dimension(axis)));
      mix(static_cast<std::uint32_t>(object.LowerBound(axis)));
    }
    if (auto type = object.ElementType()) mix(type->className.size());
  }
  return digest;
}

}  // namespace nrbf_test
