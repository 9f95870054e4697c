/*
 * Reads a serialized object graph from bytes into the flat tables of NrbfGraphData, or stops at
 * the first fault with an offset and a message. Run checks the header and takes records up to
 * MessageEnd; each top-level object is read whole by RunFrames, which keeps unfinished objects on
 * its own stack instead of recursing, so deep nesting cannot exhaust the call stack. References
 * stay as ids until Finish, because they may point forward. Finish then indexes the objects, turns
 * ids into table indexes and checks library ids and the root. Counts from the file are weighed
 * against the bytes left before memory is taken for them.
 */
#include "engine/storage/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Stands for "none" wherever an index or offset is expected; Run refuses inputs so long that a
// real offset could equal it.
constexpr std::uint32_t npos = NrbfGraphData::npos;
constexpr std::uint64_t dateTimeTickMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::uint64_t maxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999
constexpr std::int32_t maxArrayRank = 32;  // the most .NET allows

// Puts the bytes together one at a time, so neither alignment nor the machine's byte order
// matters: 2C 01 00 00 gives 300. There is no bounds check; the caller must know that four bytes
// are left.
std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t LoadU64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(LoadU32(p)) | static_cast<std::uint64_t>(LoadU32(p + 4)) << 32;
}

std::int32_t LoadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(LoadU32(p)); }

std::uint64_t SignExtend(std::int64_t value) { return static_cast<std::uint64_t>(value); }

template <typename Integer>
std::string Num(Integer value) {
  return std::to_string(value);
}

// Takes the raw byte, not the enum, because error messages must also be able to name a type that
// the format does not define.
std::string RecordLabel(std::uint8_t type) {
  if (!IsNrbfRecordType(type)) return "unknown record type " + Num(std::uint32_t{type});
  return std::string(NrbfRecordName(static_cast<NrbfRecordType>(type)));
}

// Length of the UTF-8 sequence that starts with lead, with the range its second byte must be
// in (that range is what rules out overlong forms, surrogates and anything past U+10FFFF);
// 0 for a byte that cannot start a sequence.
std::size_t Utf8SequenceLength(std::uint8_t lead, std::uint8_t& low, std::uint8_t& high) {
  low = 0x80;
  high = 0xBF;
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of ASCII; they fall
  // through to 0, like stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead == 0xE0) { low = 0xA0; return 3; }
  if (lead >= 0xE1 && lead <= 0xEC) return 3;
  // ED A0 80 would encode the surrogate U+D800; capping the second byte at 9F refuses it.
  if (lead == 0xED) { high = 0x9F; return 3; }
  if (lead == 0xEE || lead == 0xEF) return 3;
  if (lead == 0xF0) { low = 0x90; return 4; }
  if (lead >= 0xF1 && lead <= 0xF3) return 4;
  if (lead == 0xF4) { high = 0x8F; return 4; }
  return 0;
}

// Where the first sequence that breaks UTF-8 starts, or npos.
std::size_t FindInvalidUtf8(const std::uint8_t* text, std::size_t length) {
  std::size_t i = 0;
  while (i < length) {
    // Tests eight bytes at once for a set top bit. If there is none they are all ASCII and can be
    // skipped, which is quick for ordinary names; otherwise the bytes are checked one sequence at
    // a time.
    if (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text + i, sizeof word);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    std::uint8_t low, high;
    const std::size_t n = Utf8SequenceLength(text[i], low, high);
    // A sequence cut off by the end of the text is reported at its first byte, like a bad lead
    // byte.
    if (n == 0 || length - i < n) return i;
    if (n > 1 && (text[i + 1] < low || text[i + 1] > high)) return i;
    for (std::size_t k = 2; k < n; ++k) {
      // Only the second byte has a range that depends on the lead; later ones need just the
      // 10xxxxxx pattern.
      if ((text[i + k] & 0xC0) != 0x80) return i;
    }
    i += n;
  }
  return npos;
}

// .NET writes a Decimal as invariant text: an optional minus, digits, an optional fraction.
// Its range is 28 fraction digits and an integer part below 2^96.
bool IsDecimalText(const std::uint8_t* text, std::size_t length) {
  std::size_t i = 0;
  if (i < length && text[i] == '-') ++i;
  const std::size_t integerStart = i;
  while (i < length && text[i] >= '0' && text[i] <= '9') ++i;
  const std::size_t integerEnd = i;
  // At least one digit must come before the point, so ".5" and "-" are refused, and the test below
  // refuses "5.".
  if (integerEnd == integerStart) return false;
  if (i < length && text[i] == '.') {
    ++i;
    const std::size_t fractionStart = i;
    while (i < length && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == fractionStart || i - fractionStart > 28) return false;
  }
  if (i != length) return false;
  // Leading zeros are skipped so that digits can be compared by count, but the last digit is kept:
  // "000" becomes "0", not an empty text.
  std::size_t first = integerStart;
  while (first + 1 < integerEnd && text[first] == '0') ++first;
  const std::string_view digits(reinterpret_cast<const char*>(text) + first, integerEnd - first);
  constexpr std::string_view largest = "79228162514264337593543950335";
  // Without leading zeros, fewer digits means a smaller number, and digit strings of equal length
  // sort as text in numeric order. This compares 96-bit values without wide arithmetic.
  if (digits.size() != largest.size()) return digits.size() < largest.size();
  return digits <= largest;
}

bool IsClassRecord(NrbfRecordType type) {
  switch (type) {
    case NrbfRecordType::ClassWithId:
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes: return true;
    default: return false;
  }
}

bool IsArrayRecord(NrbfRecordType type) {
  switch (type) {
    case NrbfRecordType::BinaryArray:
    case NrbfRecordType::ArraySinglePrimitive:
    case NrbfRecordType::ArraySingleObject:
    case NrbfRecordType::ArraySingleString: return true;
    default: return false;
  }
}

// Whether a record stands for a value of the wrong kind for the declared member or element
// type. Class types take anything (an interface-typed member can hold a string or a boxed
// value); strings and arrays are held to their kind. References and nulls always fit, and
// records that are no value at all are refused elsewhere.
bool Misplaced(NrbfBinaryType expected, NrbfRecordType record) {
  switch (expected) {
    case NrbfBinaryType::String:
      return IsClassRecord(record) || IsArrayRecord(record) ||
             record == NrbfRecordType::MemberPrimitiveTyped;
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
    case NrbfBinaryType::PrimitiveArray:
      return IsClassRecord(record) || record == NrbfRecordType::BinaryObjectString ||
             record == NrbfRecordType::MemberPrimitiveTyped;
    default:
      return false;
  }
}

// Decides how RunFrames finds the kind of the next value: from each member's type, from nothing
// (anything is accepted), or from the one element type of an array.
enum class FrameKind : std::uint8_t { TypedClass, UntypedClass, Elements };

// An object whose values are still being read. Values go to the scratch stack first, because
// a value may be a whole object written inline whose own values must land first; when the
// object is complete its values move to the graph in one piece.
struct Frame {
  // Kept as an index, since the object table may move as inline objects are added to it.
  std::uint32_t object;
  // Where this object's values begin on scratch. An inner object starts above all its parent's
  // values so far, so the ranges nest like the frames do.
  std::uint32_t scratchStart;
  // Values still to be read. It can be 0 while the frame is still open, when the last value was an
  // inline object that is itself unfinished.
  std::uint32_t remaining;
  // TypedClass: the next member's entry in memberTypes. Elements: the array's entry.
  std::uint32_t typeIndex;
  FrameKind kind;
};

// Holds the state of one read; make a new one for each input. The Read methods return false once
// they have recorded an error, and callers must then stop at once, because the tables may be half
// filled. Methods that are given "at" get the offset of the record's type byte, which has already
// been consumed.
class Parser {
 public:
  // The caller's null allowance is capped at 2^30. The span of known classes is not a copy, so the
  // options must stay alive during the read.
  Parser(const NrbfReadOptions& options, NrbfGraphData& data)
      : data(data),
        maxNullRunSlots(std::min<std::size_t>(options.maxNullRunSlots, std::size_t{1} << 30)),
        knownClasses(options.knownClasses) {}

  bool Run(std::span<const std::uint8_t> input);
  // Moves the error out, so it is good for one call after a failed Run.
  NrbfError TakeError() { return std::move(error); }

 private:
  // Returns false so that callers can record the error and leave in one statement.
  bool Fail(std::size_t offset, std::string message) {
    error.offset = offset;
    error.message = std::move(message);
    return false;
  }
  // Measures from pos, so it must be called before pos moves past the part that is too short.
  bool Truncated(std::size_t need, const char* what) {
    return Fail(pos, std::string("the file ends inside ") + what + ": " + Num(std::uint64_t{need}) +
                         " bytes needed, " + Num(std::uint64_t{size - pos}) + " left");
  }
  // Every advance of pos is checked against size first, so this subtraction cannot wrap around.
  std::size_t Left() const { return size - pos; }

  bool ReadU8(std::uint8_t& out, const char* what);
  bool ReadI32(std::int32_t& out, const char* what);
  bool ReadCount(std::int32_t& out, const char* what);
  bool ReadString(NrbfTextSpan& out, const char* what);
  bool ReadChar(char32_t& out);
  bool ReadPrimitiveValue(NrbfPrimitiveType type, NrbfSlot& out);
  bool ReadPrimitiveType(NrbfPrimitiveType& out);
  bool ReadAdditionalInfo(NrbfMemberTypeEntry& entry);

  bool ReadHeader();
  bool ReadLibrary(std::size_t at);
  bool ReadObjectRecord(NrbfRecordType type, std::size_t at);
  bool ReadClass(NrbfRecordType type, std::size_t at, std::int32_t& id, std::uint32_t& index);
  bool ReadBinaryArray(std::size_t at);
  bool ReadSingleArray(NrbfRecordType type, std::size_t at);
  bool PushClassObject(std::int32_t id, std::uint32_t classIndex, NrbfRecordType type,
                       std::size_t at);
  bool PushArrayObject(std::int32_t id, std::uint32_t arrayIndex, std::uint64_t total,
                       NrbfRecordType type, std::size_t at, std::size_t lengthAt);
  bool FillPlainPrimitives(NrbfPrimitiveType type, std::size_t count);
  bool RunFrames();
  bool ReadValueRecord(NrbfBinaryType expected);
  void FinishFrame();
  bool Finish();
  bool BuildIndex();
  bool CheckLibrary(std::int32_t libraryId, std::size_t at, std::string_view who);
  // Does no range check; the spans come from ReadString, which has checked them.
  std::string_view Text(NrbfTextSpan span) const {
    return {reinterpret_cast<const char*>(bytes) + span.offset, span.length};
  }

  NrbfGraphData& data;
  const std::size_t maxNullRunSlots;
  const std::span<const NrbfKnownClass> knownClasses;
  // Points into data.bytes, the graph's own copy of the input, so the offsets stored in the tables
  // stay meaningful after the read.
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  // Counts over the whole file, not per array, so many small arrays cannot together pass the
  // limit.
  std::size_t nullRunSlots = 0;
  std::vector<Frame> frames;
  std::vector<NrbfSlot> scratch;
  // Runs parallel to data.classes and must gain an entry whenever a class does.
  std::vector<bool> primitiveOnlyClasses;  // per class: every member typed primitive
  // Holds only ids whose record spelled out a class. An object made by ClassWithId is not entered,
  // so it cannot serve as metadata for another.
  std::unordered_map<std::int32_t, std::uint32_t> classById;
  std::unordered_map<std::int32_t, std::uint32_t> libraryById;
  // Remembers the last class looked up, since long runs of ClassWithId tend to name the same one.
  // An entry in classById never changes, so the remembered index stays right.
  std::int32_t lastMetadataId = 0;
  std::uint32_t lastMetadataClass = npos;
  NrbfError error;
};

bool Parser::ReadU8(std::uint8_t& out, const char* what) {
  if (pos >= size) return Truncated(1, what);
  out = bytes[pos++];
  return true;
}

bool Parser::ReadI32(std::int32_t& out, const char* what) {
  if (Left() < 4) return Truncated(4, what);
  out = LoadI32(bytes + pos);
  pos += 4;
  return true;
}

bool Parser::ReadCount(std::int32_t& out, const char* what) {
  const std::size_t at = pos;
  if (!ReadI32(out, what)) return false;
  // Reports the offset of the number itself, which ReadI32 has already moved past.
  if (out < 0) return Fail(at, std::string(what) + " " + Num(out) + " is negative");
  return true;
}

// Reads a length in 7-bit groups, low group first, then that many bytes of UTF-8. The text is not
// copied: the result is an offset and a length into the file's bytes.
bool Parser::ReadString(NrbfTextSpan& out, const char* what) {
  const std::size_t at = pos;
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    if (pos >= size) return Truncated(1, (std::string("the length of ") + what).c_str());
    const std::uint8_t byte = bytes[pos++];
    // Five bytes carry 35 bits; the fifth may only use the 3 that reach 2^31 - 1.
    if (i == 4 && (byte & 0xF8) != 0) {
      return Fail(at, std::string("the length of ") + what +
                          " is not a valid 7-bit encoded length: its fifth byte is " +
                          Num(std::uint32_t{byte}));
    }
    // AC 02 gives 0x2C plus 2 shifted left by 7, which is 44 + 256 = 300. A clear top bit marks
    // the last byte.
    length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  // Checked before the text is scanned, so the UTF-8 check cannot run past the end of the input.
  if (length > Left()) {
    return Fail(at, std::string(what) + " claims " + Num(length) + " bytes, only " +
                        Num(std::uint64_t{Left()}) + " left");
  }
  const std::size_t bad = FindInvalidUtf8(bytes + pos, length);
  if (bad != npos) return Fail(pos + bad, std::string(what) + " is not valid UTF-8");
  out = {static_cast<std::uint32_t>(pos), length};
  pos += length;
  return true;
}

// A Char carries no length; its lead byte tells how many bytes follow. pos moves only once the
// whole sequence has been accepted.
bool Parser::ReadChar(char32_t& out) {
  const std::size_t at = pos;
  if (pos >= size) return Truncated(1, "a Char value");
  std::uint8_t low, high;
  const std::uint8_t lead = bytes[pos];
  const std::size_t n = Utf8SequenceLength(lead, low, high);
  if (n == 0) return Fail(at, "a Char value is not valid UTF-8");
  if (Left() < n) return Truncated(n, "a Char value");
  if (n == 1) {
    out = lead;
  } else {
    const std::uint8_t second = bytes[pos + 1];
    if (second < low || second > high) return Fail(at, "a Char value is not valid UTF-8");
    // Keeps the payload bits of the lead: five for two bytes, four for three, three for four. For
    // C3 A9 that leaves 3, and 3 * 64 + 0x29 gives U+00E9.
    out = lead & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
      const std::uint8_t next = bytes[pos + k];
      if ((next & 0xC0) != 0x80) return Fail(at, "a Char value is not valid UTF-8");
      out = (out << 6) | (next & 0x3F);
    }
  }
  pos += n;
  return true;
}

// Reads one raw value into a slot in the form NrbfPrimitive::FromBits expects. Kinds with a width
// of 0 vary in length: Char, and Decimal for the rest. All fields but bits are set first, so a
// slot can be reused from value to value.
bool Parser::ReadPrimitiveValue(NrbfPrimitiveType type, NrbfSlot& out) {
  out.kind = NrbfSlotKind::Primitive;
  out.type = type;
  out.aux = 0;
  const std::size_t at = pos;
  const std::size_t width = NrbfPrimitiveSize(type);
  if (width != 0) {
    if (Left() < width) {
      return Truncated(width, (std::string("a ") + std::string(NrbfPrimitiveName(type)) + " value").c_str());
    }
    const std::uint8_t* p = bytes + pos;
    pos += width;
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        if (*p > 1) {
          return Fail(at, "a Boolean value is " + Num(std::uint32_t{*p}) + ", neither 0 nor 1");
        }
        out.bits = *p;
        return true;
      case NrbfPrimitiveType::Byte: out.bits = *p; return true;
      case NrbfPrimitiveType::SByte: out.bits = SignExtend(static_cast<std::int8_t>(*p)); return true;
      case NrbfPrimitiveType::Int16:
        // The cast to int16 gives the sign back before widening: FF FF is 65535 as an int but is
        // stored as -1.
        out.bits = SignExtend(static_cast<std::int16_t>(p[0] | p[1] << 8));
        return true;
      case NrbfPrimitiveType::UInt16: out.bits = static_cast<std::uint16_t>(p[0] | p[1] << 8); return true;
      case NrbfPrimitiveType::Int32: out.bits = SignExtend(LoadI32(p)); return true;
      case NrbfPrimitiveType::UInt32:
      case NrbfPrimitiveType::Single: out.bits = LoadU32(p); return true;
      case NrbfPrimitiveType::DateTime:
        out.bits = LoadU64(p);
        // Only the ticks are checked; the kind in the top two bits stays in out.bits for the
        // caller.
        if ((out.bits & dateTimeTickMask) > maxDateTimeTicks) {
          return Fail(at, "a DateTime of " + Num(out.bits & dateTimeTickMask) +
                              " ticks lies beyond the year 9999");
        }
        return true;
      // The fixed-width kinds not named above are read as eight raw bytes, Double and the 64-bit
      // integers among them.
      default: out.bits = LoadU64(p); return true;
    }
  }
  if (type == NrbfPrimitiveType::Char) {
    char32_t code = 0;
    if (!ReadChar(code)) return false;
    out.bits = code;
    return true;
  }
  NrbfTextSpan text;
  if (!ReadString(text, "a Decimal value")) return false;
  if (!IsDecimalText(bytes + text.offset, text.length)) {
    return Fail(at, "a Decimal value \"" + std::string(Text(text)) + "\" is not a decimal number in range");
  }
  // A slot has no room for text, so it keeps the place of the text. NrbfNode::Primitive reads
  // these two fields back in the same roles.
  out.bits = text.offset;
  out.aux = text.length;
  return true;
}

bool Parser::ReadPrimitiveType(NrbfPrimitiveType& out) {
  const std::size_t at = pos;
  std::uint8_t value = 0;
  if (!ReadU8(value, "a primitive type")) return false;
  // The byte must be checked before the cast: later switches on the enum treat whatever is left
  // over as Decimal or as eight bytes.
  if (!IsNrbfValuePrimitive(value)) {
    return Fail(at, "primitive type " + Num(std::uint32_t{value}) + " does not name a value type");
  }
  out = static_cast<NrbfPrimitiveType>(value);
  return true;
}

// Reads what follows the type kinds, depending on binaryType, which must be set already. String,
// Object and the object and string array kinds have nothing more to read.
bool Parser::ReadAdditionalInfo(NrbfMemberTypeEntry& entry) {
  switch (entry.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: return ReadPrimitiveType(entry.primitiveType);
    case NrbfBinaryType::SystemClass: return ReadString(entry.className, "a class name");
    case NrbfBinaryType::Class:
      return ReadString(entry.className, "a class name") && ReadI32(entry.libraryId, "a library id");
    default: return true;
  }
}

bool Parser::ReadHeader() {
  if (size == 0) return Fail(0, "the file is empty");
  // Looks at the first byte before reading further, so a file of another sort gets a message
  // saying so rather than one about truncation.
  if (bytes[0] != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
    return Fail(0, "not a serialized object graph: the first record is " + RecordLabel(bytes[0]) +
                       ", not SerializationHeaderRecord");
  }
  pos = 1;
  std::int32_t major = 0, minor = 0;
  if (!ReadI32(data.rootId, "the header's root id") ||
      !ReadI32(data.headerId, "the header's header id") ||
      !ReadI32(major, "the header's major version") ||
      !ReadI32(minor, "the header's minor version")) {
    return false;
  }
  if (major != 1 || minor != 0) {
    // The major version lies at offset 9: one type byte and two four-byte ids come before it.
    return Fail(9, "format version " + Num(major) + "." + Num(minor) + " is not 1.0");
  }
  return true;
}

bool Parser::ReadLibrary(std::size_t at) {
  std::int32_t id = 0;
  NrbfTextSpan name;
  if (!ReadI32(id, "a library id") || !ReadString(name, "a library name")) return false;
  // The position recorded is the one the library is about to take, so this must come before the
  // push_back.
  if (!libraryById.emplace(id, static_cast<std::uint32_t>(data.libraries.size())).second) {
    return Fail(at, "library id " + Num(id) + " is defined twice");
  }
  data.libraries.push_back({id, name});
  return true;
}

// Reads the record whose type byte has just been consumed and adds its object. An object that can
// hold others is only opened here: its frame is pushed and its values are read later by RunFrames.
// Callers must pass only string, class or array record types, as the default branch takes anything
// else for a single array.
bool Parser::ReadObjectRecord(NrbfRecordType type, std::size_t at) {
  switch (type) {
    case NrbfRecordType::BinaryObjectString: {
      std::int32_t id = 0;
      NrbfTextSpan text;
      if (!ReadI32(id, "an object id") || !ReadString(text, "a string value")) return false;
      // A string needs no slots: first and count hold the offset and length of its text, as
      // NrbfNode::String expects.
      data.objects.push_back({id, NrbfObjectKind::String, type, 0, text.offset, text.length,
                              static_cast<std::uint32_t>(at)});
      return true;
    }
    case NrbfRecordType::ClassWithId: {
      std::int32_t id = 0, metadataId = 0;
      if (!ReadI32(id, "an object id")) return false;
      const std::size_t metadataAt = pos;
      if (!ReadI32(metadataId, "a metadata id")) return false;
      // The npos test is needed for the first lookup, when lastMetadataId is still 0 and a record
      // might name id 0.
      if (metadataId != lastMetadataId || lastMetadataClass == npos) {
        const auto found = classById.find(metadataId);
        if (found == classById.end()) {
          return Fail(metadataAt, "ClassWithId names metadata id " + Num(metadataId) +
                                      ", which no earlier class record defines");
        }
        lastMetadataId = metadataId;
        lastMetadataClass = found->second;
      }
      return PushClassObject(id, lastMetadataClass, type, at);
    }
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes: {
      std::int32_t id = 0;
      std::uint32_t index = 0;
      return ReadClass(type, at, id, index) && PushClassObject(id, index, type, at);
    }
    case NrbfRecordType::BinaryArray: return ReadBinaryArray(at);
    default: return ReadSingleArray(type, at);
  }
}

// Reads a class description and adds it to the class tables, leaving the instance to
// PushClassObject. The fields come in the order of the record: id, name, member count, all names,
// all type kinds, all additional type data, library id.
bool Parser::ReadClass(NrbfRecordType type, std::size_t at, std::int32_t& id,
                       std::uint32_t& index) {
  const bool system = type == NrbfRecordType::SystemClassWithMembers ||
                      type == NrbfRecordType::SystemClassWithMembersAndTypes;
  const bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                     type == NrbfRecordType::ClassWithMembersAndTypes;
  NrbfClassEntry entry;
  entry.offset = static_cast<std::uint32_t>(at);
  entry.system = system;
  entry.hasTypes = typed;
  if (!ReadI32(id, "an object id") || !ReadString(entry.name, "a class name")) return false;
  const std::size_t countAt = pos;
  std::int32_t count = 0;
  if (!ReadCount(count, "a member count")) return false;
  // Each member costs at least a one-byte name, and a typed one its type byte too.
  const std::uint64_t least = static_cast<std::uint64_t>(count) * (typed ? 2 : 1);
  if (least > Left()) {
    return Fail(countAt, "class \"" + std::string(Text(entry.name)) + "\" declares " + Num(count) +
                             " members, which need at least " + Num(least) + " bytes, only " +
                             Num(std::uint64_t{Left()}) + " left");
  }
  // One index serves both member tables: every class adds as many memberTypes as memberNames, with
  // or without types in the record, so the tables stay in step.
  entry.firstMember = static_cast<std::uint32_t>(data.memberNames.size());
  entry.memberCount = static_cast<std::uint32_t>(count);
  for (std::int32_t i = 0; i < count; ++i) {
    NrbfTextSpan name;
    if (!ReadString(name, "a member name")) return false;
    data.memberNames.push_back(name);
  }
  if (typed) {
    if (Left() < entry.memberCount) return Truncated(entry.memberCount, "the member types");
    for (std::uint32_t i = 0; i < entry.memberCount; ++i) {
      const std::uint8_t value = bytes[pos + i];
      if (!IsNrbfBinaryType(value)) {
        return Fail(pos + i, "member \"" + std::string(Text(data.memberNames[entry.firstMember + i])) +
                                 "\" has type kind " + Num(std::uint32_t{value}) +
                                 ", which the format does not define");
      }
      NrbfMemberTypeEntry member;
      member.binaryType = static_cast<NrbfBinaryType>(value);
      data.memberTypes.push_back(member);
    }
    pos += entry.memberCount;
    // The additional data follows only after all the kind bytes, hence a second pass over the
    // members.
    for (std::uint32_t i = 0; i < entry.memberCount; ++i) {
      if (!ReadAdditionalInfo(data.memberTypes[entry.firstMember + i])) return false;
    }
  } else {
    const NrbfKnownClass* known = nullptr;
    // A record without types may be completed from the caller's list. The member count must match
    // as well as the name, so a different version of a class is not read with the wrong types.
    for (const NrbfKnownClass& candidate : knownClasses) {
      if (candidate.className == Text(entry.name) &&
          candidate.memberTypes.size() == entry.memberCount) {
        known = &candidate;
        break;
      }
    }
    // Entries are added even when no known class was found, to keep memberTypes in step with
    // memberNames.
    for (std::uint32_t i = 0; i < entry.memberCount; ++i) {
      NrbfMemberTypeEntry member;
      if (known != nullptr) {
        member.binaryType = known->memberTypes[i].binaryType;
        member.primitiveType = known->memberTypes[i].primitiveType;
        if ((member.binaryType == NrbfBinaryType::Primitive ||
             member.binaryType == NrbfBinaryType::PrimitiveArray) &&
            !IsNrbfValuePrimitive(static_cast<std::uint8_t>(member.primitiveType))) {
          member.binaryType = NrbfBinaryType::Object;  // a caller's slip must not become a fault
        }
      }
      data.memberTypes.push_back(member);
    }
    // callerTypes marks kinds that did not come from the file; Finish does not check library ids
    // for them.
    entry.hasTypes = entry.callerTypes = known != nullptr;
  }
  if (!system && !ReadI32(entry.libraryId, "a library id")) return false;
  index = static_cast<std::uint32_t>(data.classes.size());
  data.classes.push_back(entry);
  // A class without known types never qualifies, because its members could be any record.
  bool primitiveOnly = entry.hasTypes;
  for (std::uint32_t i = 0; i < entry.memberCount && primitiveOnly; ++i) {
    primitiveOnly = data.memberTypes[entry.firstMember + i].binaryType == NrbfBinaryType::Primitive;
  }
  primitiveOnlyClasses.push_back(primitiveOnly);
  // This catches ids repeated between class records, which would make ClassWithId ambiguous.
  // Clashes with other objects are found in BuildIndex.
  if (!classById.emplace(id, index).second) {
    return Fail(at, "object id " + Num(id) + " is defined twice");
  }
  return true;
}

// Reads the general array record: shape, rank, lengths, lower bounds for the three offset shapes,
// then the element type. The elements themselves are left to PushArrayObject.
bool Parser::ReadBinaryArray(std::size_t at) {
  std::int32_t id = 0, rank = 0;
  std::uint8_t shape = 0;
  if (!ReadI32(id, "an object id")) return false;
  const std::size_t shapeAt = pos;
  if (!ReadU8(shape, "an array shape")) return false;
  if (!IsNrbfArrayType(shape)) {
    return Fail(shapeAt, "array shape " + Num(std::uint32_t{shape}) + " is not defined");
  }
  NrbfArrayEntry entry;
  entry.type = static_cast<NrbfArrayType>(shape);
  const bool offsets = entry.type == NrbfArrayType::SingleOffset ||
                       entry.type == NrbfArrayType::JaggedOffset ||
                       entry.type == NrbfArrayType::RectangularOffset;
  const bool oneAxis = entry.type != NrbfArrayType::Rectangular &&
                       entry.type != NrbfArrayType::RectangularOffset;
  const std::size_t rankAt = pos;
  if (!ReadI32(rank, "an array rank")) return false;
  if (rank < 1 || rank > maxArrayRank) {
    return Fail(rankAt, "array rank " + Num(rank) + " is outside 1 to " + Num(maxArrayRank));
  }
  if (oneAxis && rank != 1) {
    return Fail(rankAt, "a single or jagged array has rank " + Num(rank) + ", not 1");
  }
  entry.rank = static_cast<std::uint32_t>(rank);
  // Four bytes per axis, twice that with lower bounds: a rank 2 array with offsets needs 16. This
  // one check covers the unchecked LoadI32 calls in both loops below.
  const std::size_t boundsSize = entry.rank * 4 * (offsets ? 2 : 1);
  if (Left() < boundsSize) return Truncated(boundsSize, "the array's bounds");
  entry.firstBound = static_cast<std::uint32_t>(data.bounds.size());
  const std::size_t lengthAt = pos;
  std::uint64_t total = 1;
  for (std::uint32_t axis = 0; axis < entry.rank; ++axis) {
    const std::int32_t length = LoadI32(bytes + pos);
    if (length < 0) return Fail(pos, "array length " + Num(length) + " is negative");
    total *= static_cast<std::uint64_t>(length);
    // Testing after every axis keeps the product within 64 bits, as each factor is below 2^31.
    // Lengths of 65536 by 65536 stop at the second axis.
    if (total > static_cast<std::uint64_t>(INT32_MAX)) {
      return Fail(lengthAt, "an array of " + Num(total) + " or more elements is more than .NET can hold");
    }
    data.bounds.push_back(length);
    pos += 4;
  }
  for (std::uint32_t axis = 0; axis < entry.rank; ++axis) {
    std::int32_t lowerBound = 0;
    if (offsets) {
      lowerBound = LoadI32(bytes + pos);
      const std::int64_t length = data.bounds[entry.firstBound + axis];
      // The last index must fit an int32: with a lower bound of 2147483640, 8 elements fit and 9
      // do not. An empty array has no last index, so its bound is not checked.
      if (length > 0 && static_cast<std::int64_t>(lowerBound) + length - 1 > INT32_MAX) {
        return Fail(pos, "lower bound " + Num(lowerBound) + " puts the array's last index past 2^31");
      }
      pos += 4;
    }
    // A zero is stored even when the record has no lower bounds, so that NrbfNode::LowerBound
    // finds the same layout for every shape.
    data.bounds.push_back(lowerBound);
  }
  const std::size_t typeAt = pos;
  std::uint8_t elementType = 0;
  if (!ReadU8(elementType, "an element type")) return false;
  if (!IsNrbfBinaryType(elementType)) {
    return Fail(typeAt, "element type kind " + Num(std::uint32_t{elementType}) +
                            " is not defined by the format");
  }
  entry.element.binaryType = static_cast<NrbfBinaryType>(elementType);
  if (!ReadAdditionalInfo(entry.element)) return false;
  const std::uint32_t index = static_cast<std::uint32_t>(data.arrays.size());
  data.arrays.push_back(entry);
  return PushArrayObject(id, index, total, NrbfRecordType::BinaryArray, at, lengthAt);
}

bool Parser::ReadSingleArray(NrbfRecordType type, std::size_t at) {
  std::int32_t id = 0, length = 0;
  if (!ReadI32(id, "an object id")) return false;
  const std::size_t lengthAt = pos;
  if (!ReadCount(length, "an array length")) return false;
  NrbfArrayEntry entry;
  entry.firstBound = static_cast<std::uint32_t>(data.bounds.size());
  if (type == NrbfRecordType::ArraySinglePrimitive) {
    entry.element.binaryType = NrbfBinaryType::Primitive;
    if (!ReadPrimitiveType(entry.element.primitiveType)) return false;
  } else if (type == NrbfRecordType::ArraySingleString) {
    entry.element.binaryType = NrbfBinaryType::String;
  } else {
    entry.element.binaryType = NrbfBinaryType::Object;
  }
  // The length, then a lower bound of zero, in the layout ReadBinaryArray uses.
  data.bounds.push_back(length);
  data.bounds.push_back(0);
  const std::uint32_t index = static_cast<std::uint32_t>(data.arrays.size());
  data.arrays.push_back(entry);
  return PushArrayObject(id, index, static_cast<std::uint64_t>(length), type, at, lengthAt);
}

// Adds an instance of a class already in the table, then either reads its values at once or opens
// a frame for them.
bool Parser::PushClassObject(std::int32_t id, std::uint32_t classIndex, NrbfRecordType type,
                             std::size_t at) {
  const NrbfClassEntry& entry = data.classes[classIndex];
  const std::uint32_t object = static_cast<std::uint32_t>(data.objects.size());
  data.objects.push_back({id, NrbfObjectKind::Class, type, classIndex,
                          static_cast<std::uint32_t>(data.slots.size()), 0,
                          static_cast<std::uint32_t>(at)});
  // Without members there is nothing to read, and the entry's count of 0 is already right.
  if (entry.memberCount == 0) return true;
  if (primitiveOnlyClasses[classIndex]) {
    // Nothing can be written inside such an object, so its values go straight to the graph.
    NrbfSlot slot;
    for (std::uint32_t i = 0; i < entry.memberCount; ++i) {
      if (!ReadPrimitiveValue(data.memberTypes[entry.firstMember + i].primitiveType, slot)) {
        return false;
      }
      data.slots.push_back(slot);
    }
    // first was set to the end of slots when the object was added, and nothing else can have added
    // slots since, so only the count is missing.
    data.objects[object].count = entry.memberCount;
    return true;
  }
  // scratch.size() is taken after the parent has pushed its own slot for this object, which keeps
  // that slot in the parent's range.
  frames.push_back({object, static_cast<std::uint32_t>(scratch.size()), entry.memberCount,
                    entry.firstMember,
                    entry.hasTypes ? FrameKind::TypedClass : FrameKind::UntypedClass});
  return true;
}

// Adds an array and reads primitive elements at once; other elements get a frame. For those the
// total may not exceed the bytes left plus the unused null allowance: with 100 bytes left and 1000
// nulls still allowed, 1100 elements may be declared. A small file therefore cannot claim a huge
// array.
bool Parser::PushArrayObject(std::int32_t id, std::uint32_t arrayIndex, std::uint64_t total,
                             NrbfRecordType type, std::size_t at, std::size_t lengthAt) {
  const NrbfMemberTypeEntry element = data.arrays[arrayIndex].element;
  const std::uint32_t object = static_cast<std::uint32_t>(data.objects.size());
  data.objects.push_back({id, NrbfObjectKind::Array, type, arrayIndex,
                          static_cast<std::uint32_t>(data.slots.size()), 0,
                          static_cast<std::uint32_t>(at)});
  if (element.binaryType == NrbfBinaryType::Primitive) {
    // Primitive elements follow raw, so the bytes they need are known before any is read.
    const std::size_t width = std::max<std::size_t>(NrbfPrimitiveSize(element.primitiveType), 1);
    // Char and Decimal have no fixed width and count as one byte each, the least they can take.
    if (total * width > Left()) {
      return Fail(lengthAt, "an array of " + Num(total) + " " +
                                std::string(NrbfPrimitiveName(element.primitiveType)) +
                                " values needs at least " + Num(total * width) + " bytes, only " +
                                Num(std::uint64_t{Left()}) + " left");
    }
    const std::size_t needed = data.slots.size() + total;
    // Reserving just what is needed would copy all the slots again for every small array; at least
    // doubling keeps the total cost of growth in proportion to the data.
    if (needed > data.slots.capacity()) {
      data.slots.reserve(std::max(needed, data.slots.capacity() * 2));
    }
    data.objects[object].count = static_cast<std::uint32_t>(total);
    // False means that nothing was read and the values need checking one by one, which the loop
    // below does.
    if (FillPlainPrimitives(element.primitiveType, total)) return true;
    NrbfSlot slot;
    for (std::uint64_t i = 0; i < total; ++i) {
      if (!ReadPrimitiveValue(element.primitiveType, slot)) return false;
      data.slots.push_back(slot);
    }
    return true;
  }
  // Every other element costs at least a byte, except those a null run stands for.
  if (total > Left() + (maxNullRunSlots - nullRunSlots)) {
    return Fail(lengthAt, "an array of " + Num(total) + " elements cannot be held by the " +
                              Num(std::uint64_t{Left()}) + " bytes left");
  }
  // An empty array is complete already, with no slots and a count of 0.
  if (total == 0) return true;
  frames.push_back({object, static_cast<std::uint32_t>(scratch.size()),
                    static_cast<std::uint32_t>(total), arrayIndex, FrameKind::Elements});
  return true;
}

template <typename Decode>
void FillSlots(NrbfSlot* out, std::size_t count, const std::uint8_t* in, std::size_t width,
               NrbfPrimitiveType type, Decode decode) {
  // The decoder is a template parameter so that it can be inlined into the loop, and the kind is
  // chosen once per array instead of once per value.
  for (std::size_t i = 0; i < count; ++i, in += width) {
    out[i].kind = NrbfSlotKind::Primitive;
    out[i].type = type;
    out[i].aux = 0;
    out[i].bits = decode(in);
  }
}

// The caller must have checked that count values of this width are left, since the input is read
// here without a check. Each decoder must give the same bits as ReadPrimitiveValue, or an array
// element would differ from a member of the same value.
bool Parser::FillPlainPrimitives(NrbfPrimitiveType type, std::size_t count) {
  // Fixed-width kinds whose every bit pattern is valid: no check per value, one pass.
  const std::size_t width = NrbfPrimitiveSize(type);
  if (width == 0 || type == NrbfPrimitiveType::Boolean || type == NrbfPrimitiveType::DateTime) {
    return false;
  }
  const std::size_t first = data.slots.size();
  data.slots.resize(first + count);
  NrbfSlot* out = data.slots.data() + first;
  const std::uint8_t* in = bytes + pos;
  switch (type) {
    case NrbfPrimitiveType::Byte:
      FillSlots(out, count, in, width, type, [](const std::uint8_t* p) { return std::uint64_t{*p}; });
      break;
    case NrbfPrimitiveType::SByte:
      FillSlots(out, count, in, width, type,
                [](const std::uint8_t* p) { return SignExtend(static_cast<std::int8_t>(*p)); });
      break;
    case NrbfPrimitiveType::Int16:
      FillSlots(out, count, in, width, type, [](const std::uint8_t* p) {
        return SignExtend(static_cast<std::int16_t>(p[0] | p[1] << 8));
      });
      break;
    case NrbfPrimitiveType::UInt16:
      FillSlots(out, count, in, width, type,
                [](const std::uint8_t* p) { return std::uint64_t{static_cast<std::uint16_t>(p[0] | p[1] << 8)}; });
      break;
    case NrbfPrimitiveType::Int32:
      FillSlots(out, count, in, width, type, [](const std::uint8_t* p) { return SignExtend(LoadI32(p)); });
      break;
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      FillSlots(out, count, in, width, type, [](const std::uint8_t* p) { return std::uint64_t{LoadU32(p)}; });
      break;
    default:
      FillSlots(out, count, in, width, type, [](const std::uint8_t* p) { return LoadU64(p); });
      break;
  }
  pos += count * width;
  return true;
}

// Works on the innermost open object until none is left. For an array holding a reference, an
// inline object and a null, the reference goes to scratch, the inline object gets a slot and a
// frame of its own, that frame is read to its end, and only then is the null read for the array.
bool Parser::RunFrames() {
  while (!frames.empty()) {
    // This reference is good for one step only: reading an inline object may push a frame and move
    // the vector.
    Frame& frame = frames.back();
    // Tested at the start of a step, so that a parent whose last value was an inline object is
    // closed after that object.
    if (frame.remaining == 0) {
      FinishFrame();
      continue;
    }
    NrbfBinaryType expected = NrbfBinaryType::Object;
    if (frame.kind == FrameKind::TypedClass) {
      const NrbfMemberTypeEntry& type = data.memberTypes[frame.typeIndex++];
      // A member typed as primitive is written raw, without a record type byte, so it must not
      // reach ReadValueRecord.
      if (type.binaryType == NrbfBinaryType::Primitive) {
        NrbfSlot slot;
        if (!ReadPrimitiveValue(type.primitiveType, slot)) return false;
        scratch.push_back(slot);
        --frame.remaining;
        continue;
      }
      expected = type.binaryType;
    } else if (frame.kind == FrameKind::Elements) {
      // Runs of references are what large files are made of: take them in one sweep, and
      // leave anything unusual to the general path below.
      constexpr std::uint8_t reference = static_cast<std::uint8_t>(NrbfRecordType::MemberReference);
      while (frame.remaining > 0 && Left() >= 5 && bytes[pos] == reference) {
        const std::int32_t id = LoadI32(bytes + pos + 1);
        // Left unread here, so that ReadValueRecord meets the same record and reports the error.
        if (id <= 0) break;
        NrbfSlot slot;
        slot.kind = NrbfSlotKind::Reference;
        // Until Finish resolves the reference, aux remembers where its record lies, so that a
        // dangling one can be reported at its place.
        slot.aux = static_cast<std::uint32_t>(pos);
        slot.bits = static_cast<std::uint32_t>(id);
        scratch.push_back(slot);
        pos += 5;
        --frame.remaining;
      }
      if (frame.remaining == 0) continue;
      expected = data.arrays[frame.typeIndex].element.binaryType;
    }
    if (!ReadValueRecord(expected)) return false;
  }
  return true;
}

// Reads one record as the next value of the innermost frame. Each successful path takes from
// remaining exactly as many values as it pushes onto scratch, except that the values of an inline
// object belong to its own frame.
bool Parser::ReadValueRecord(NrbfBinaryType expected) {
  std::size_t at = pos;
  std::uint8_t type = 0;
  for (;;) {
    if (pos >= size) {
      const Frame& frame = frames.back();
      return Fail(pos, "the file ends while object " + Num(data.objects[frame.object].id) +
                           " still expects " + Num(frame.remaining) + " values");
    }
    type = bytes[pos++];
    if (type != static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) break;
    // A library may be announced just before the first inline object that needs it.
    if (!ReadLibrary(at)) return false;
    // The value's record starts after the library, so errors must point there.
    at = pos;
  }
  Frame& frame = frames.back();
  const auto record = static_cast<NrbfRecordType>(type);
  // Comes before the switch so that an inline object of the wrong kind is refused before it is
  // added to the tables.
  if (Misplaced(expected, record)) {
    return Fail(at, RecordLabel(type) + " where a value of kind " +
                        std::string(NrbfBinaryTypeName(expected)) + " belongs");
  }
  switch (record) {
    case NrbfRecordType::MemberReference: {
      std::int32_t id = 0;
      if (!ReadI32(id, "a referenced object id")) return false;
      if (id <= 0) {
        return Fail(at, "MemberReference to object id " + Num(id) + ": referenced ids are positive");
      }
      NrbfSlot slot;
      slot.kind = NrbfSlotKind::Reference;
      slot.aux = static_cast<std::uint32_t>(at);
      slot.bits = static_cast<std::uint32_t>(id);
      scratch.push_back(slot);
      --frame.remaining;
      return true;
    }
    case NrbfRecordType::ObjectNull:
      // A slot as first made stands for null; the null runs below depend on the same when they
      // resize scratch.
      scratch.emplace_back();
      --frame.remaining;
      return true;
    case NrbfRecordType::ObjectNullMultiple256:
    case NrbfRecordType::ObjectNullMultiple: {
      // A class's members have their own types, so a run is taken only where the values are
      // elements of one array.
      if (frame.kind != FrameKind::Elements) {
        return Fail(at, RecordLabel(type) + " among a class's members; null runs belong in arrays");
      }
      std::uint32_t count;
      if (record == NrbfRecordType::ObjectNullMultiple256) {
        std::uint8_t small = 0;
        if (!ReadU8(small, "a null count")) return false;
        count = small;
      } else {
        std::int32_t large = 0;
        if (!ReadI32(large, "a null count")) return false;
        if (large < 1) return Fail(at, "a run of " + Num(large) + " nulls");
        count = static_cast<std::uint32_t>(large);
      }
      if (count < 1) return Fail(at, "a run of 0 nulls");
      // A run may end exactly at the array's end but not beyond: 5 nulls with 3 elements left are
      // refused, as remaining would wrap around.
      if (count > frame.remaining) {
        return Fail(at, "a run of " + Num(count) + " nulls overruns the " + Num(frame.remaining) +
                            " elements left in array " + Num(data.objects[frame.object].id));
      }
      // Written as a subtraction so that it cannot overflow; nullRunSlots never exceeds the limit,
      // because this test comes before each addition.
      if (count > maxNullRunSlots - nullRunSlots) {
        return Fail(at, "null runs stand for more than the " +
                            Num(std::uint64_t{maxNullRunSlots}) + " nulls a file may declare");
      }
      nullRunSlots += count;
      scratch.resize(scratch.size() + count);
      frame.remaining -= count;
      return true;
    }
    case NrbfRecordType::MemberPrimitiveTyped: {
      // A boxed value names its own type, which is read before the value and ends up in a slot
      // like any typed member's.
      NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
      NrbfSlot slot;
      if (!ReadPrimitiveType(primitive) || !ReadPrimitiveValue(primitive, slot)) return false;
      scratch.push_back(slot);
      --frame.remaining;
      return true;
    }
    case NrbfRecordType::BinaryObjectString:
    case NrbfRecordType::ClassWithId:
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes:
    case NrbfRecordType::BinaryArray:
    case NrbfRecordType::ArraySinglePrimitive:
    case NrbfRecordType::ArraySingleObject:
    case NrbfRecordType::ArraySingleString: {
      // The object written inline is the next one made; its values follow its parent's slot.
      NrbfSlot slot;
      slot.kind = NrbfSlotKind::Object;
      // The index is known before the object exists, because the readers called below add this
      // object before any other.
      slot.bits = data.objects.size();
      scratch.push_back(slot);
      // Must come before ReadObjectRecord, which may push a frame and leave this reference
      // dangling.
      --frame.remaining;
      return ReadObjectRecord(record, at);
    }
    case NrbfRecordType::MessageEnd:
      return Fail(at, "MessageEnd while object " + Num(data.objects[frame.object].id) +
                          " still expects " + Num(frame.remaining) + " values");
    case NrbfRecordType::SerializedStreamHeader:
      return Fail(at, "a SerializationHeaderRecord inside an object");
    case NrbfRecordType::MethodCall:
    case NrbfRecordType::MethodReturn:
      return Fail(at, RecordLabel(type) + " records (remoting calls) are not supported");
    default:
      return Fail(at, RecordLabel(type));
  }
}

// Moves a finished object's values from the top of scratch to the graph. Inline objects finish
// before their parent, so their slots lie earlier in the graph, and each object's own values stay
// side by side.
void Parser::FinishFrame() {
  const Frame frame = frames.back();
  frames.pop_back();
  NrbfObjectEntry& object = data.objects[frame.object];
  // Replaces the position noted when the object was added; inline objects may have taken those
  // slots since.
  object.first = static_cast<std::uint32_t>(data.slots.size());
  object.count = static_cast<std::uint32_t>(scratch.size() - frame.scratchStart);
  data.slots.insert(data.slots.end(), scratch.begin() + frame.scratchStart, scratch.end());
  // Leaves the parent's values on top again, ready for its next one.
  scratch.resize(frame.scratchStart);
}

// Makes the table that finds an object by id and refuses ids used twice. Ids that lie close
// together get a direct table, scattered ones a sorted list.
bool Parser::BuildIndex() {
  const auto& objects = data.objects;
  if (objects.empty()) return true;
  std::int32_t lowest = objects[0].id, highest = objects[0].id;
  for (const NrbfObjectEntry& object : objects) {
    lowest = std::min(lowest, object.id);
    highest = std::max(highest, object.id);
  }
  // Widened to 64 bits because the distance between a very low and a very high int32 does not fit
  // in 32.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(highest) - lowest) + 1;
  // Allows about one unused cell per object plus a small margin: 100 objects may spread over 264
  // ids. Two objects with ids 1 and 1000000 go to the sorted list instead of taking a million
  // cells.
  if (span <= objects.size() * 2 + 64) {
    data.denseBase = lowest;
    data.dense.assign(span, npos);
    for (std::uint32_t i = 0; i < objects.size(); ++i) {
      std::uint32_t& cell = data.dense[static_cast<std::size_t>(objects[i].id - data.denseBase)];
      if (cell != npos) {
        return Fail(objects[i].offset, "object id " + Num(objects[i].id) +
                                           " is defined twice (first at offset " +
                                           Num(objects[cell].offset) + ")");
      }
      cell = i;
    }
    return true;
  }
  data.sorted.reserve(objects.size());
  for (std::uint32_t i = 0; i < objects.size(); ++i) data.sorted.emplace_back(objects[i].id, i);
  // Pairs sort by id and then by index, so duplicates end up side by side with the earlier object
  // first, and the error is placed at the later one.
  std::sort(data.sorted.begin(), data.sorted.end());
  for (std::size_t i = 1; i < data.sorted.size(); ++i) {
    if (data.sorted[i].first == data.sorted[i - 1].first) {
      const NrbfObjectEntry& again = objects[data.sorted[i].second];
      return Fail(again.offset, "object id " + Num(again.id) + " is defined twice (first at offset " +
                                    Num(objects[data.sorted[i - 1].second].offset) + ")");
    }
  }
  return true;
}

// Runs only once all records are in, as a library may be announced after a class that names it.
bool Parser::CheckLibrary(std::int32_t libraryId, std::size_t at, std::string_view who) {
  if (data.LibraryIndexOf(libraryId) != npos) return true;
  return Fail(at, std::string(who) + " names library " + Num(libraryId) +
                      ", which no BinaryLibrary record defines");
}

// Does the checks that need the whole file. The libraries are sorted before CheckLibrary looks any
// up, and BuildIndex must come before the calls of IndexOf.
bool Parser::Finish() {
  std::sort(data.libraries.begin(), data.libraries.end(),
            [](const NrbfLibraryEntry& a, const NrbfLibraryEntry& b) { return a.id < b.id; });
  if (!BuildIndex()) return false;
  for (NrbfSlot& slot : data.slots) {
    if (slot.kind != NrbfSlotKind::Reference) continue;
    const std::int32_t id = static_cast<std::int32_t>(slot.bits);
    const std::uint32_t index = data.IndexOf(id);
    if (index == npos) {
      return Fail(slot.aux, "MemberReference to object " + Num(id) + ", which the file never defines");
    }
    // From here on a reference looks just like an inline object, so NrbfNode need not tell them
    // apart. Clearing aux drops the record offset, which is no longer needed.
    slot.kind = NrbfSlotKind::Object;
    slot.bits = index;
    slot.aux = 0;
  }
  for (const NrbfClassEntry& entry : data.classes) {
    const std::string who = "class \"" + std::string(Text(entry.name)) + "\"";
    if (!entry.system && !CheckLibrary(entry.libraryId, entry.offset, who)) return false;
    // Types given by the caller carry only kinds, so there is no library id to check; without
    // types there is nothing to check at all.
    if (!entry.hasTypes || entry.callerTypes) continue;
    for (std::uint32_t i = 0; i < entry.memberCount; ++i) {
      const NrbfMemberTypeEntry& member = data.memberTypes[entry.firstMember + i];
      if (member.binaryType == NrbfBinaryType::Class &&
          !CheckLibrary(member.libraryId, entry.offset, who + "'s member type")) {
        return false;
      }
    }
  }
  // Goes through the objects and not the array table, because the offset and id for the message
  // are kept with the object.
  for (const NrbfObjectEntry& object : data.objects) {
    if (object.kind != NrbfObjectKind::Array) continue;
    const NrbfMemberTypeEntry& element = data.arrays[object.info].element;
    if (element.binaryType == NrbfBinaryType::Class &&
        !CheckLibrary(element.libraryId, object.offset, "array " + Num(object.id) + "'s element type")) {
      return false;
    }
  }
  data.root = data.IndexOf(data.rootId);
  // Offset 1 is where the header keeps the root id.
  if (data.root == npos) return Fail(1, "the root object " + Num(data.rootId) + " is not in the file");
  return true;
}

// Reads the whole stream: header, top-level records up to MessageEnd, then Finish. MessageEnd is
// required and must be the last byte.
bool Parser::Run(std::span<const std::uint8_t> input) {
  // The tables hold offsets as 32-bit numbers, with npos set aside for "none".
  if (input.size() >= npos) {
    return Fail(0, "a file of " + Num(std::uint64_t{input.size()}) + " bytes is more than the reader takes");
  }
  // The graph keeps its own copy, since names and strings are views into it; the caller's buffer
  // may go away after the read.
  data.bytes.assign(input.begin(), input.end());
  bytes = data.bytes.data();
  size = data.bytes.size();
  // Hints, not limits (untouched capacity costs no memory): files .NET writes hold about an
  // object per 16 bytes and a value per 4.
  data.objects.reserve(size / 16 + 4);
  data.slots.reserve(size / 4 + 4);
  if (!ReadHeader()) return false;
  for (;;) {
    const std::size_t at = pos;
    if (pos >= size) return Fail(pos, "the file ends without a MessageEnd record");
    const std::uint8_t type = bytes[pos++];
    const auto record = static_cast<NrbfRecordType>(type);
    if (!IsNrbfRecordType(type)) return Fail(at, RecordLabel(type));
    if (record == NrbfRecordType::MessageEnd) break;
    if (record == NrbfRecordType::BinaryLibrary) {
      if (!ReadLibrary(at)) return false;
      continue;
    }
    if (IsClassRecord(record) || IsArrayRecord(record) ||
        record == NrbfRecordType::BinaryObjectString) {
      // RunFrames empties the stack before the next record is taken, so a top-level record never
      // meets an unfinished object. For a string or an empty object there is no frame, and it
      // returns at once.
      if (!ReadObjectRecord(record, at) || !RunFrames()) return false;
      continue;
    }
    switch (record) {
      case NrbfRecordType::SerializedStreamHeader:
        return Fail(at, "a second SerializationHeaderRecord");
      case NrbfRecordType::MethodCall:
      case NrbfRecordType::MethodReturn:
        return Fail(at, RecordLabel(type) + " records (remoting calls) are not supported");
      default:
        return Fail(at, RecordLabel(type) + " outside any object");
    }
  }
  if (pos != size) {
    return Fail(pos, Num(std::uint64_t{size - pos}) + " bytes follow the MessageEnd record");
  }
  return Finish();
}

}  // namespace

// The parser fills data by reference, and data is moved into the graph only after Finish has
// succeeded. On failure the half-filled tables are dropped and only the error is returned.
NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options) {
  NrbfGraphData data;
  Parser parser(options, data);
  if (!parser.Run(bytes)) return NrbfReadResult::Failure(parser.TakeError());
  return NrbfReadResult::Success(NrbfGraph(std::move(data)));
}

}  // namespace engine
