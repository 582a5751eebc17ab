#pragma once
// The part of the .NET Remoting Binary Format (MS-NRBF) that our save files use: one root object of
// a class with members and types whose members are all primitives.
//
// Stream layout: SerializationHeader (root id, header id, version 1.0), BinaryLibrary records,
// ClassWithMembersAndTypes (object id, class name, member names, one Primitive binary type and one
// primitive type per member, library id), the member values little-endian, MessageEnd.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Files.h"

namespace engine::nrbf {

// The format's PrimitiveTypeEnumeration codes of the types a Value can hold.
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

using Value = std::variant<bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                           uint64_t, float, double>;

// The wire type of a member of C++ type F; only the alternatives of Value compile.
template <class F>
constexpr PrimitiveType PrimitiveTypeOf() {
  if constexpr (std::is_same_v<F, bool>)
    return PrimitiveType::Boolean;
  else if constexpr (std::is_same_v<F, uint8_t>)
    return PrimitiveType::Byte;
  else if constexpr (std::is_same_v<F, int8_t>)
    return PrimitiveType::SByte;
  else if constexpr (std::is_same_v<F, int16_t>)
    return PrimitiveType::Int16;
  else if constexpr (std::is_same_v<F, uint16_t>)
    return PrimitiveType::UInt16;
  else if constexpr (std::is_same_v<F, int32_t>)
    return PrimitiveType::Int32;
  else if constexpr (std::is_same_v<F, uint32_t>)
    return PrimitiveType::UInt32;
  else if constexpr (std::is_same_v<F, int64_t>)
    return PrimitiveType::Int64;
  else if constexpr (std::is_same_v<F, uint64_t>)
    return PrimitiveType::UInt64;
  else if constexpr (std::is_same_v<F, float>)
    return PrimitiveType::Single;
  else {
    static_assert(std::is_same_v<F, double>, "not a primitive type of the format");
    return PrimitiveType::Double;
  }
}

PrimitiveType TypeOf(const Value& value);
// The format's name of the type ("Int32", "Double"); "unknown" for a code Value cannot hold.
const char* PrimitiveTypeName(PrimitiveType type);

struct Member {
  std::string name;
  Value value;

  bool operator==(const Member&) const = default;
};

// The root object: its class name and its members in stream order.
struct ClassRecord {
  std::string className;
  std::vector<Member> members;

  bool operator==(const ClassRecord&) const = default;
};

// Serializes the record as the root object (id 1) of a class from library `libraryName` (id 2).
// Names are UTF-8 and shorter than 2^31 bytes.
Bytes Write(const ClassRecord& record, std::string_view libraryName);

// Exactly one of the two is set.
struct ReadResult {
  std::optional<ClassRecord> record;
  // What was wrong with the bytes and at which byte offset.
  std::string error;
};

// Reads a stream of the layout above, whatever ids and library names it carries. Any other input
// gives an error: every length and count is checked against the bytes left before it is used.
ReadResult Read(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
