/*
 * Lists an object graph as flat JSON records: header, libraries, objects, then an end mark. The
 * objects are converted first, because the library ids are collected from their member and element
 * types on the way, and are then placed after the libraries.
 */
#include "hosts/save/RecordListing.h"

#include <set>
#include <string>

#include "engine/storage/NrbfFormat.h"
#include "engine/storage/NrbfNode.h"

namespace save_tool {

using Json = nlohmann::json;
using engine::NrbfNode;

namespace {

// The readings are tried in turn and the first that applies wins, with the raw bits as the last
// resort. A character is written as its code, so 'A' reads 65.
Json PrimitiveJson(const engine::NrbfPrimitive& value) {
  if (auto b = value.AsBool()) return *b;
  if (auto i = value.AsInteger()) return *i;
  if (auto d = value.AsNumber()) return *d;
  if (auto text = value.AsDecimalText()) return std::string(*text);
  if (auto c = value.AsChar()) return static_cast<std::uint32_t>(*c);
  return value.Bits();
}

// A link to another object is written as its id and not followed, so objects that point at each
// other cannot cause endless recursion.
Json ValueJson(const NrbfNode& value) {
  if (value.IsNull()) return nullptr;
  if (auto id = value.ObjectId()) return {{"ref", *id}};
  if (auto primitive = value.Primitive()) return PrimitiveJson(*primitive);
  return "?";
}

// The set drops repeated ids and keeps them in rising order, so the library records come out the
// same way each time.
void NoteLibrary(const std::optional<engine::NrbfTypeInfo>& type, std::set<std::int32_t>& libraries) {
  if (type && type->binaryType == engine::NrbfBinaryType::Class) libraries.insert(type->libraryId);
}

// Record() and ObjectId() are used without a check, so the node must be an object that has both.
Json ObjectJson(const NrbfNode& object, std::set<std::int32_t>& libraries) {
  Json out = {{"record", std::string(engine::NrbfRecordName(*object.Record()))},
              {"objectId", *object.ObjectId()}};
  if (object.IsClass()) {
    out["class"] = std::string(object.ClassName());
    if (!object.LibraryName().empty()) out["library"] = std::string(object.LibraryName());
    Json members = Json::array();
    for (std::size_t i = 0; i < object.MemberCount(); ++i) {
      NoteLibrary(object.MemberType(i), libraries);
      members.push_back({{"name", std::string(object.MemberName(i))}, {"value", ValueJson(object.MemberAt(i))}});
    }
    out["members"] = std::move(members);
  } else if (object.IsArray()) {
    NoteLibrary(object.ElementType(), libraries);
    if (auto element = object.ElementType(); element && !element->className.empty()) {
      out["elementClass"] = std::string(element->className);
    }
    out["length"] = object.Length();
    Json elements = Json::array();
    std::size_t nulls = 0;
    // The loop goes one step past the end so that nulls at the tail are written too. A single null
    // stays null and a longer row becomes a count: 5, null, null, null, 7, null gives 5, {"nulls":
    // 3}, 7, null.
    for (std::size_t i = 0; i <= object.Length(); ++i) {
      const bool isNull = i < object.Length() && object.Element(i).IsNull();
      if (isNull) {
        ++nulls;
        continue;
      }
      if (nulls == 1) elements.push_back(nullptr);
      if (nulls > 1) elements.push_back({{"nulls", nulls}});
      nulls = 0;
      if (i < object.Length()) elements.push_back(ValueJson(object.Element(i)));
    }
    out["elements"] = std::move(elements);
  } else if (auto text = object.String()) {
    out["value"] = std::string(*text);
  }
  return out;
}

}  // namespace

Json RecordListing(const engine::NrbfGraph& graph) {
  std::set<std::int32_t> libraries;
  Json objects = Json::array();
  for (std::size_t i = 0; i < graph.ObjectCount(); ++i) objects.push_back(ObjectJson(graph.ObjectAt(i), libraries));

  Json records = Json::array();
  records.push_back({{"record", "SerializedStreamHeader"}, {"rootId", graph.RootId()}, {"headerId", graph.HeaderId()}});
  for (std::int32_t id : libraries) {
    records.push_back({{"record", "BinaryLibrary"}, {"libraryId", id}, {"name", std::string(graph.LibraryName(id))}});
  }
  for (Json& object : objects) records.push_back(std::move(object));
  records.push_back({{"record", "MessageEnd"}});
  return records;
}

}  // namespace save_tool
