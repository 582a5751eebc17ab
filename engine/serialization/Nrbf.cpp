#include "engine/serialization/Nrbf.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine::nrbf {
namespace {

// The format's RecordTypeEnumeration codes that this subset uses.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithMembersAndTypes = 5,
  MessageEnd = 11,
  BinaryLibrary = 12,
};

// BinaryTypeEnumeration code of a member whose type is a PrimitiveTypeEnumeration.
constexpr uint8_t BINARY_TYPE_PRIMITIVE = 0;

constexpr int32_t ROOT_ID = 1;
constexpr int32_t HEADER_ID = -1;
constexpr int32_t MAJOR_VERSION = 1;
constexpr int32_t MINOR_VERSION = 0;
constexpr int32_t LIBRARY_ID = 2;

// The fewest bytes a member takes in a stream: a one-byte name length, its binary type, its
// primitive type and a one-byte value. Bounds the member count before anything is allocated.
constexpr size_t MIN_MEMBER_BYTES = 4;

// A length prefix holds at most 31 bits in at most 5 groups of 7.
constexpr int MAX_LENGTH_BYTES = 5;

template <size_t SIZE>
using UnsignedOfSize = std::conditional_t<
    SIZE == 1, uint8_t,
    std::conditional_t<SIZE == 2, uint16_t, std::conditional_t<SIZE == 4, uint32_t, uint64_t>>>;

// Calls visit(F{}) for the alternative F of Value whose wire type is `type`; false when none is.
template <class Visit, size_t... I>
bool VisitAlternative(PrimitiveType type, Visit&& visit, std::index_sequence<I...>) {
  return ((PrimitiveTypeOf<std::variant_alternative_t<I, Value>>() == type &&
           (visit(std::variant_alternative_t<I, Value>{}), true)) ||
          ...);
}

template <class Visit>
bool VisitAlternative(PrimitiveType type, Visit&& visit) {
  return VisitAlternative(type, std::forward<Visit>(visit),
                          std::make_index_sequence<std::variant_size_v<Value>>{});
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF); the text's size when all of it is well formed.
size_t FirstInvalidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t lead = bytes[i];
    size_t length = 0;
    uint8_t low = 0x80;  // bounds of the second byte, which rule out overlong forms and surrogates
    uint8_t high = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    for (size_t k = 1; k < length; ++k) {
      if (i + k >= text.size()) return i;  // the text ends inside the sequence
      const uint8_t next = bytes[i + k];
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i + k;
    }
    i += length;
  }
  return text.size();
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
 public:
  // The game's records are a few hundred bytes: room for them at once, not byte by byte.
  Writer() { _bytes.reserve(INITIAL_ROOM); }

  void Byte(uint8_t value) { _bytes.push_back(value); }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void Int32(int32_t value) { Fixed(value); }

  // Little-endian whatever the machine's byte order.
  template <class F>
  void Fixed(F value) {
    auto bits = std::bit_cast<UnsignedOfSize<sizeof(F)>>(value);
    for (size_t i = 0; i < sizeof(F); ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
  }

  // LengthPrefixedString: the byte length in groups of 7 bits, low group first, the high bit of a
  // byte set when another group follows; then the UTF-8 bytes.
  void String(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
  }

  Bytes Take() { return std::move(_bytes); }

 private:
  static constexpr size_t INITIAL_ROOM = 1024;
  Bytes _bytes;
};

// ---------------------------------------------------------------------------------------------
// Reading

// Walks the input; every read checks the bytes left and, on failure, keeps the first error with
// the offset of the item it concerns.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  size_t Left() const { return _bytes.size() - _position; }
  bool AtEnd() const { return _position == _bytes.size(); }
  std::string TakeError() { return std::move(_error); }

  // Always false, so that callers can `return Fail(...)`.
  bool Fail(const std::string& text) {
    if (_error.empty()) _error = "at byte " + std::to_string(_itemAt) + ": " + text;
    return false;
  }

  bool ExpectEnd() {
    _itemAt = _position;
    return AtEnd() || Fail(std::to_string(Left()) +
                           (Left() == 1 ? " byte follows" : " bytes follow") + " the message end");
  }

  bool Byte(uint8_t& out, std::string_view what) {
    const uint8_t* data = Take(1, what);
    if (data == nullptr) return false;
    out = *data;
    return true;
  }

  bool Int32(int32_t& out, std::string_view what) { return Fixed(out, what); }

  template <class F>
  bool Fixed(F& out, std::string_view what) {
    const uint8_t* data = Take(sizeof(F), what);
    if (data == nullptr) return false;
    UnsignedOfSize<sizeof(F)> bits = 0;
    for (size_t i = 0; i < sizeof(F); ++i) {
      bits |= static_cast<decltype(bits)>(static_cast<decltype(bits)>(data[i]) << (8 * i));
    }
    if constexpr (std::is_same_v<F, bool>) {
      // Any other byte would not be a valid bool.
      if (bits > 1) return Fail("the " + std::string(what) + " is not 0 or 1");
      out = bits == 1;
    } else {
      out = std::bit_cast<F>(bits);
    }
    return true;
  }

  bool String(std::string& out, std::string_view what) {
    const size_t start = _position;
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      uint8_t byte = 0;
      if (!Byte(byte, "length of the " + std::string(what))) return false;
      if (group == MAX_LENGTH_BYTES - 1 && byte > 0x07) {
        _itemAt = start;
        return Fail("the length of the " + std::string(what) + " does not fit in 31 bits");
      }
      length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
      if ((byte & 0x80) == 0) break;
    }
    _itemAt = start;
    if (length > Left()) {
      return Fail("the " + std::string(what) + " is " + std::to_string(length) +
                  " bytes long, only " + std::to_string(Left()) + " bytes are left");
    }
    const uint8_t* data = Take(length, what);
    out.assign(reinterpret_cast<const char*>(data), length);
    if (const size_t invalid = FirstInvalidUtf8(out); invalid != out.size()) {
      _itemAt = _position - length + invalid;
      return Fail("the " + std::string(what) + " is not valid UTF-8");
    }
    return true;
  }

 private:
  const uint8_t* Take(size_t count, std::string_view what) {
    _itemAt = _position;
    if (count > Left()) {
      Fail("the data ends inside the " + std::string(what));
      return nullptr;
    }
    const uint8_t* data = _bytes.data() + _position;
    _position += count;
    return data;
  }

  std::span<const uint8_t> _bytes;
  size_t _position = 0;
  // Where the item being read starts, for the error text.
  size_t _itemAt = 0;
  std::string _error;
};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

bool ExpectRecord(Cursor& cursor, RecordType expected, std::string_view name) {
  uint8_t type = 0;
  if (!cursor.Byte(type, "record type of the " + std::string(name))) return false;
  if (type != static_cast<uint8_t>(expected)) {
    return cursor.Fail("expected the " + std::string(name) + " (record type " +
                       std::to_string(static_cast<int>(expected)) + "), found record type " +
                       std::to_string(type));
  }
  return true;
}

bool ReadHeader(Cursor& cursor, int32_t& rootId) {
  if (!ExpectRecord(cursor, RecordType::SerializedStreamHeader, "serialization header")) {
    return false;
  }
  int32_t headerId = 0;
  int32_t major = 0;
  int32_t minor = 0;
  if (!cursor.Int32(rootId, "root id") || !cursor.Int32(headerId, "header id") ||
      !cursor.Int32(major, "major version") || !cursor.Int32(minor, "minor version")) {
    return false;
  }
  if (major != MAJOR_VERSION || minor != MINOR_VERSION) {
    return cursor.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                       " is not 1.0");
  }
  return true;
}

// BinaryLibrary records until the class record; collects the declared library ids.
bool ReadLibraries(Cursor& cursor, std::vector<int32_t>& libraryIds) {
  for (;;) {
    uint8_t type = 0;
    if (!cursor.Byte(type, "record type after the header")) return false;
    if (type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes)) return true;
    if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) {
      return cursor.Fail(
          "expected a library (record type 12) or a class with members and types "
          "(record type 5), found record type " +
          std::to_string(type));
    }
    int32_t id = 0;
    std::string name;
    if (!cursor.Int32(id, "library id") || !cursor.String(name, "library name")) return false;
    libraryIds.push_back(id);
  }
}

bool ReadClass(Cursor& cursor, int32_t rootId, const std::vector<int32_t>& libraryIds,
               ClassRecord& record) {
  int32_t objectId = 0;
  if (!cursor.Int32(objectId, "object id")) return false;
  if (objectId != rootId) {
    return cursor.Fail("the class record is object " + std::to_string(objectId) +
                       ", the root is object " + std::to_string(rootId));
  }
  int32_t memberCount = 0;
  if (!cursor.String(record.className, "class name") ||
      !cursor.Int32(memberCount, "member count")) {
    return false;
  }
  if (memberCount < 0 || static_cast<size_t>(memberCount) > cursor.Left() / MIN_MEMBER_BYTES) {
    return cursor.Fail("member count " + std::to_string(memberCount) + " cannot fit in the " +
                       std::to_string(cursor.Left()) + " bytes left");
  }
  record.members.resize(static_cast<size_t>(memberCount));
  for (Member& member : record.members) {
    if (!cursor.String(member.name, "member name")) return false;
  }
  for (const Member& member : record.members) {
    uint8_t binaryType = 0;
    if (!cursor.Byte(binaryType, "binary type of member " + Quoted(member.name))) return false;
    if (binaryType != BINARY_TYPE_PRIMITIVE) {
      return cursor.Fail("member " + Quoted(member.name) + " has binary type " +
                         std::to_string(binaryType) + ", only primitives (0) are read");
    }
  }
  for (Member& member : record.members) {
    uint8_t code = 0;
    if (!cursor.Byte(code, "primitive type of member " + Quoted(member.name))) return false;
    // The value's alternative is chosen here; its bytes are read after the library id.
    if (!VisitAlternative(static_cast<PrimitiveType>(code),
                          [&member](auto zero) { member.value = zero; })) {
      return cursor.Fail("member " + Quoted(member.name) + " has primitive type " +
                         std::to_string(code) + ", which is not read");
    }
  }
  int32_t libraryId = 0;
  if (!cursor.Int32(libraryId, "library id of the class")) return false;
  if (std::find(libraryIds.begin(), libraryIds.end(), libraryId) == libraryIds.end()) {
    return cursor.Fail("the class names library " + std::to_string(libraryId) +
                       ", which was not declared");
  }
  for (Member& member : record.members) {
    const std::string what = "value of member " + Quoted(member.name);
    if (!std::visit([&](auto& value) { return cursor.Fixed(value, what); }, member.value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

PrimitiveType TypeOf(const Value& value) {
  return std::visit([](auto field) { return PrimitiveTypeOf<decltype(field)>(); }, value);
}

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
  }
  return "unknown";
}

Bytes Write(const ClassRecord& record, std::string_view libraryName) {
  Writer out;
  out.Record(RecordType::SerializedStreamHeader);
  out.Int32(ROOT_ID);
  out.Int32(HEADER_ID);
  out.Int32(MAJOR_VERSION);
  out.Int32(MINOR_VERSION);

  out.Record(RecordType::BinaryLibrary);
  out.Int32(LIBRARY_ID);
  out.String(libraryName);

  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(ROOT_ID);
  out.String(record.className);
  out.Int32(static_cast<int32_t>(record.members.size()));
  for (const Member& member : record.members) out.String(member.name);
  for (size_t i = 0; i < record.members.size(); ++i) out.Byte(BINARY_TYPE_PRIMITIVE);
  for (const Member& member : record.members) {
    out.Byte(static_cast<uint8_t>(TypeOf(member.value)));
  }
  out.Int32(LIBRARY_ID);
  for (const Member& member : record.members) {
    std::visit([&out](auto value) { out.Fixed(value); }, member.value);
  }

  out.Record(RecordType::MessageEnd);
  return out.Take();
}

ReadResult Read(std::span<const uint8_t> bytes) {
  Cursor cursor(bytes);
  int32_t rootId = 0;
  std::vector<int32_t> libraryIds;
  ClassRecord record;
  if (!ReadHeader(cursor, rootId) || !ReadLibraries(cursor, libraryIds) ||
      !ReadClass(cursor, rootId, libraryIds, record) ||
      !ExpectRecord(cursor, RecordType::MessageEnd, "message end") || !cursor.ExpectEnd()) {
    return {std::nullopt, cursor.TakeError()};
  }
  return {std::move(record), {}};
}

}  // namespace engine::nrbf
