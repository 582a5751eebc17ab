/*
 * Checks that Write and Read agree with byte streams composed by hand, and that Read turns
 * malformed input into an error text. Stream joins byte chunks into two golden streams, and the
 * offset constants locate fields in the first of them. The layout tests compare Write's output
 * with expected bytes and then feed it to Read, so a mistake made the same way in both directions
 * still shows. The damage tests go the other way: they copy a golden stream, change or cut it, and
 * look at the ReadResult. The offsets and the expected messages depend on the exact length of each
 * name, so an edit to a golden stream has to be carried through to them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "engine/serialization/Nrbf.h"

namespace engine::nrbf {
namespace {

// A piece of an expected stream: literal bytes, the bytes of a text without its terminator, or a
// piece built before.
struct Chunk {
  // The constructors are implicit so that lists, built pieces and texts can stand side by side in
  // one call. A braced list prefers this constructor, so {0x0B} is one byte of content and not a
  // count.
  Chunk(std::initializer_list<uint8_t> literal) : bytes(literal) {}
  Chunk(const Bytes& built) : bytes(built) {}
  // The length comes from strlen, so a text cannot carry a zero byte, and its length prefix has to
  // be given in the literal before it.
  Chunk(const char* text) : bytes(text, text + std::strlen(text)) {}
  Bytes bytes;
};

// Joins the chunks in order and adds nothing between them: no lengths, no padding. Every prefix in
// the result was therefore written out by the caller.
Bytes Stream(std::initializer_list<Chunk> chunks) {
  Bytes out;
  for (const Chunk& chunk : chunks) out.insert(out.end(), chunk.bytes.begin(), chunk.bytes.end());
  return out;
}

// These are 64 characters, which both golden streams state as the prefix 0x40. A text of another
// length would need a new prefix and would move every offset behind the library name.
const char* const LIBRARY = "Brickfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Both streams are derived by hand from the format's record tables.
const Bytes GAME_STORAGE_STAT = Stream({
    // SerializationHeaderRecord: type 0, root id 1, header id -1, version 1.0
    {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // BinaryLibrary: type 12, library id 2, name of 64 bytes
    {0x0C, 0x02, 0x00, 0x00, 0x00, 0x40},
    LIBRARY,
    // ClassWithMembersAndTypes: type 5, object id 1, class name of 16 bytes, 3 members
    {0x05, 0x01, 0x00, 0x00, 0x00, 0x10},
    "GameStorage+Stat",
    {0x03, 0x00, 0x00, 0x00},
    {0x0D},
    "CountGamePlay",
    {0x05},
    "Level",
    {0x05},
    "Coins",
    // binary types Primitive x3; primitive types Int32, Int32, Double; library id 2
    {0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x02, 0x00, 0x00, 0x00},
    // values 0, 1, 0.0
    {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // MessageEnd
    {0x0B},
});

// 258 is 0x0102 and is stored as 02 01 00 00, so swapped bytes would give a different number; -2
// fills all four bytes with its sign as FE FF FF FF.
const Bytes PLAYER_CHARACTERISTIC_STAT = Stream({
    {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x0C, 0x02, 0x00, 0x00, 0x00, 0x40},
    LIBRARY,
    // class name of 25 bytes, 2 members
    {0x05, 0x01, 0x00, 0x00, 0x00, 0x19},
    "PlayerCharacteristic+Stat",
    {0x02, 0x00, 0x00, 0x00},
    {0x0A},
    "PowerLevel",
    {0x0B},
    "HealthLevel",
    {0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00},
    // values 258, -2
    {0x02, 0x01, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF},
    {0x0B},
});

const ClassRecord GAME_STORAGE_RECORD{
    "GameStorage+Stat", {{"CountGamePlay", int32_t{0}}, {"Level", int32_t{1}}, {"Coins", 0.0}}};

const ClassRecord PLAYER_CHARACTERISTIC_RECORD{
    "PlayerCharacteristic+Stat", {{"PowerLevel", int32_t{258}}, {"HealthLevel", int32_t{-2}}}};

// Byte offsets in GAME_STORAGE_STAT, counted from the layout above.
constexpr size_t LIBRARY_RECORD_AT = 17;
// One type byte, four bytes of library id, one length byte and the 64 bytes of the name. The class
// record follows at 17 + 70 = 87.
constexpr size_t LIBRARY_RECORD_SIZE = 70;
constexpr size_t LIBRARY_NAME_LENGTH_AT = 22;
constexpr size_t CLASS_RECORD_AT = 87;
constexpr size_t OBJECT_ID_AT = 88;
constexpr size_t CLASS_NAME_LENGTH_AT = 92;
// The class name's prefix at 92 takes one byte and the name 16, so the count starts at 92 + 1 + 16
// = 109.
constexpr size_t MEMBER_COUNT_AT = 109;
// Behind the four-byte count come three names, each with a one-byte prefix: 109 + 4 + 14 + 6 + 6 =
// 139.
constexpr size_t BINARY_TYPES_AT = 139;
constexpr size_t PRIMITIVE_TYPES_AT = 142;
// Binary and primitive types take one byte per member each, so 139 + 3 + 3 = 145. The values start
// four bytes later at 149 and fill 16 bytes, which puts the message end at 165.
constexpr size_t CLASS_LIBRARY_ID_AT = 145;

TEST(Nrbf, SaveRecordsHaveTheExactLayout) {
  const struct {
    const ClassRecord& record;
    const Bytes& golden;
  } cases[] = {{GAME_STORAGE_RECORD, GAME_STORAGE_STAT},
               {PLAYER_CHARACTERISTIC_RECORD, PLAYER_CHARACTERISTIC_STAT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.className);
    EXPECT_EQ(Write(c.record, LIBRARY), c.golden);
    ReadResult read = Read(c.golden);
    EXPECT_EQ(read.error, "");
    // Comparing the optional itself makes a failed read an ordinary mismatch; nothing is
    // dereferenced here.
    EXPECT_EQ(read.record, c.record);
  }
}

TEST(Nrbf, EveryPrimitiveIsWrittenLittleEndianAndReadBack) {
  const struct {
    Value value;
    uint8_t typeCode;
    Bytes bytes;
  } cases[] = {
      {true, 1, {0x01}},
      {false, 1, {0x00}},
      {uint8_t{0xAB}, 2, {0xAB}},
      {int8_t{-2}, 10, {0xFE}},
      {int16_t{-2}, 7, {0xFE, 0xFF}},
      {uint16_t{0x1234}, 14, {0x34, 0x12}},
      {int32_t{0x12345678}, 8, {0x78, 0x56, 0x34, 0x12}},
      {int32_t{std::numeric_limits<int32_t>::min()}, 8, {0x00, 0x00, 0x00, 0x80}},
      {uint32_t{0xDEADBEEF}, 15, {0xEF, 0xBE, 0xAD, 0xDE}},
      {int64_t{-0x0102030405060708}, 9, {0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}},
      {uint64_t{0x0102030405060708}, 16, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
      {1.5f, 11, {0x00, 0x00, 0xC0, 0x3F}},
      {1.5, 6, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}},
      {-0.0, 6, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {std::numeric_limits<double>::infinity(), 6, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}},
  };
  // Negative integers are in two's complement: -0x0102030405060708 is 0xFEFDFCFBFAF9F8F8, lowest
  // byte first. Floating-point equality treats -0.0 and 0.0 as the same, so it is the byte
  // comparison that pins the sign, the final 0x80.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << PrimitiveTypeName(TypeOf(c.value)) << " " << ::testing::PrintToString(c.bytes));
    const ClassRecord record{"Probe", {{"v", c.value}}};
    const Bytes written = Write(record, "L");
    // The stream ends: primitive type, library id 2, the value, MessageEnd.
    Bytes tail{c.typeCode, 0x02, 0x00, 0x00, 0x00};
    // For the int32_t 0x12345678 the whole tail is 08, 02 00 00 00, 78 56 34 12, 0B. With a single
    // member no other type code or value comes between these parts.
    tail.insert(tail.end(), c.bytes.begin(), c.bytes.end());
    tail.push_back(0x0B);
    // Must stop the test on failure, since the next line steps back from the end by the tail's
    // size.
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(Bytes(written.end() - static_cast<ptrdiff_t>(tail.size()), written.end()), tail);
    ReadResult read = Read(written);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->members[0].value, c.value);
  }
}

TEST(Nrbf, LengthPrefixesUseSevenBitGroups) {
  const struct {
    size_t length;
    Bytes prefix;
  } cases[] = {{0, {0x00}},
               {127, {0x7F}},
               {128, {0x80, 0x01}},
               {300, {0xAC, 0x02}},
               {16384, {0x80, 0x80, 0x01}}};
  // Each prefix byte holds seven bits, lowest group first, and its top bit says that another byte
  // follows. 300 is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC and then 0x02. 127 is the last
  // length that fits in one byte, and 16384 the first that needs three.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string name(c.length, 'n');
    const Bytes written = Write(GAME_STORAGE_RECORD, name);
    // Everything before the library name has a fixed size, so its prefix starts at the same offset
    // whatever the name's length.
    EXPECT_EQ(
        Bytes(written.begin() + LIBRARY_NAME_LENGTH_AT,
              written.begin() + LIBRARY_NAME_LENGTH_AT + static_cast<ptrdiff_t>(c.prefix.size())),
        c.prefix);
    ReadResult read = Read(written);
    // The record is the same for every name, the empty one included: the library name is not part
    // of what Read returns here.
    EXPECT_EQ(read.record, GAME_STORAGE_RECORD) << read.error;
  }
  // Names are bytes of UTF-8 and keep their byte length.
  const ClassRecord utf8{"Größe+Stat", {{"Länge", 2.5f}}};
  // "Größe+Stat" has 10 characters but 12 bytes. A prefix that counted characters would end the
  // name early and shift all that follows.
  EXPECT_EQ(Read(Write(utf8, "Bibliothek")).record, utf8);
}

TEST(Nrbf, StreamsOfAnotherLibraryAreRead) {
  const Bytes classRecord = Stream({
      {0x05, 0x01, 0x00, 0x00, 0x00, 0x19},
      "PlayerCharacteristic+Stat",
      {0x02, 0x00, 0x00, 0x00, 0x0A},
      "PowerLevel",
      {0x0B},
      "HealthLevel",
      // library id 42
      {0x00, 0x00, 0x08, 0x08, 0x2A, 0x00, 0x00, 0x00},
      {0x02, 0x01, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x0B},
  });
  const Bytes header{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                     0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // The two literals join into one text of 67 bytes, the 0x43 of the prefix. The id 0x2A is the 42
  // that the class record refers to.
  const Bytes otherLibrary = Stream({{0x0C, 0x2A, 0x00, 0x00, 0x00, 0x43},
                                     "Another.Game, Version=2.3.0.0, Culture=neutral, "
                                     "PublicKeyToken=null"});
  // Library 7 is declared first and no class refers to it, so a reader that simply took the first
  // library would not find 42.
  const Bytes unusedLibrary = Stream({{0x0C, 0x07, 0x00, 0x00, 0x00, 0x08}, "mscorlib"});
  const struct {
    const char* name;
    Bytes libraries;
  } cases[] = {{"one library", otherLibrary},
               {"the class names the second of two", Stream({unusedLibrary, otherLibrary})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult read = Read(Stream({header, c.libraries, classRecord}));
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.record, PLAYER_CHARACTERISTIC_RECORD);
  }
}

TEST(Nrbf, DamagedStreamsGiveAnErrorSayingWhatIsWrong) {
  // The offsets above still point where they should.
  ASSERT_EQ(GAME_STORAGE_STAT.size(), 166u);
  ASSERT_EQ(GAME_STORAGE_STAT[CLASS_RECORD_AT], 0x05);
  ASSERT_EQ(GAME_STORAGE_STAT[MEMBER_COUNT_AT], 0x03);
  ASSERT_EQ(GAME_STORAGE_STAT[CLASS_LIBRARY_ID_AT], 0x02);
  // Overwrites bytes in place, so the size and all later offsets stay as they were. The patch must
  // fit between its offset and the end, because the copy does not grow the stream.
  auto patched = [](size_t at, Bytes bytes) {
    Bytes stream = GAME_STORAGE_STAT;
    std::copy(bytes.begin(), bytes.end(), stream.begin() + static_cast<ptrdiff_t>(at));
    return stream;
  };
  // Swaps a run of bytes for one of any length, moving what follows. This is how a one-byte prefix
  // becomes five or six bytes, or a whole record disappears.
  auto replaced = [](size_t at, size_t count, Bytes bytes) {
    Bytes stream = GAME_STORAGE_STAT;
    auto from = stream.begin() + static_cast<ptrdiff_t>(at);
    stream.erase(from, from + static_cast<ptrdiff_t>(count));
    stream.insert(stream.begin() + static_cast<ptrdiff_t>(at), bytes.begin(), bytes.end());
    return stream;
  };
  Bytes boolean = Write({"B", {{"b", true}}}, "L");
  // The last byte is the message end, so the one before it is the single bool's value.
  boolean[boolean.size() - 2] = 0x02;
  Bytes trailing = GAME_STORAGE_STAT;
  trailing.push_back(0x00);
  Bytes noEnd = GAME_STORAGE_STAT;
  // The stream keeps its full length but closes with a wrong record type, which is a different
  // failure from a missing last byte.
  noEnd.back() = 0x0C;

  // Some messages follow from the reader losing step. With a count of 2 it takes the prefix of
  // "Coins", 0x05, for the first binary type. With a count of 4 it takes the 0x00 at 139 for an
  // empty fourth name, and the 0x08 at 142 for a binary type. When Level is widened to eight bytes
  // it swallows half of Coins, leaving five bytes where eight are needed. The prefix FF FF FF FF
  // 07 is the largest 31-bit length; ending in 08 it would be 2^31.
  const struct {
    const char* name;
    Bytes stream;
    const char* error;
  } cases[] = {
      {"empty", {}, "at byte 0: the data ends inside the record type of the serialization header"},
      {"another first record", patched(0, {0x01}), "found record type 1"},
      {"version 2.0", patched(9, {0x02}), "format version 2.0 is not 1.0"},
      {"a class without types", patched(CLASS_RECORD_AT, {0x03}), "found record type 3"},
      {"a system class", patched(CLASS_RECORD_AT, {0x04}), "found record type 4"},
      {"no library", replaced(LIBRARY_RECORD_AT, LIBRARY_RECORD_SIZE, {}),
       "class names library 2, which was not declared"},
      {"undeclared library", patched(CLASS_LIBRARY_ID_AT, {0x03}), "library 3, which was not"},
      {"object is not the root", patched(OBJECT_ID_AT, {0x02}),
       "is object 2, the root is object 1"},
      {"class name past the end", patched(CLASS_NAME_LENGTH_AT, {0x7F}),
       "the class name is 127 bytes long, only 73 bytes are left"},
      {"library name of 2^31-1 bytes",
       replaced(LIBRARY_NAME_LENGTH_AT, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
       "is 2147483647 bytes long"},
      {"length prefix of 32 bits",
       replaced(LIBRARY_NAME_LENGTH_AT, 1, {0x80, 0x80, 0x80, 0x80, 0x08}),
       "does not fit in 31 bits"},
      {"length prefix of six bytes",
       replaced(LIBRARY_NAME_LENGTH_AT, 1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
       "does not fit in 31 bits"},
      {"one member fewer", patched(MEMBER_COUNT_AT, {0x02}), "has binary type 5"},
      {"one member more", patched(MEMBER_COUNT_AT, {0x04}), "has binary type 8"},
      {"huge member count", patched(MEMBER_COUNT_AT, {0xFF, 0xFF, 0xFF, 0x7F}),
       "member count 2147483647 cannot fit"},
      {"negative member count", patched(MEMBER_COUNT_AT, {0xFF, 0xFF, 0xFF, 0xFF}),
       "member count -1 cannot fit"},
      {"a string member", patched(BINARY_TYPES_AT + 2, {0x01}),
       "member \"Coins\" has binary type 1, only primitives (0) are read"},
      {"a Char member", patched(PRIMITIVE_TYPES_AT + 2, {0x03}),
       "member \"Coins\" has primitive type 3, which is not read"},
      {"a DateTime member", patched(PRIMITIVE_TYPES_AT, {0x0D}), "primitive type 13"},
      {"type code 0", patched(PRIMITIVE_TYPES_AT, {0x00}), "primitive type 0"},
      {"a wider member than its value", patched(PRIMITIVE_TYPES_AT + 1, {0x09}),
       "the data ends inside the value of member \"Coins\""},
      {"a bool that is not 0 or 1", boolean, "the value of member \"b\" is not 0 or 1"},
      {"no message end", noEnd, "at byte 165: expected the message end (record type 11)"},
      {"bytes after the end", trailing, "at byte 166: 1 byte follows the message end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult read = Read(c.stream);
    EXPECT_FALSE(read.record);
    // The expected text is only a fragment of the message, so wording around it may change without
    // touching the table.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

// Names are UTF-8: a name that is not is refused, at the offset of the first byte that breaks it.
TEST(Nrbf, NamesThatAreNotUtf8AreRefusedAtTheirByte) {
  // Names in GAME_STORAGE_STAT: the library's from byte 23, the class's from 93, the members'
  // from 114 ("CountGamePlay"), 128 ("Level") and 134 ("Coins").
  auto patched = [](size_t at, Bytes bytes) {
    Bytes stream = GAME_STORAGE_STAT;
    std::copy(bytes.begin(), bytes.end(), stream.begin() + static_cast<ptrdiff_t>(at));
    return stream;
  };
  // The patches stay inside the names, so the prefixes still hold. 0xED and 0xF4 can begin a valid
  // sequence, but not one continuing with 0xA0 or 0x90, so the offset is that of the second byte.
  // The class name ends at byte 108, so 0xE2 0x82 at 107 lacks its third byte, and the error
  // points to the start of the sequence.
  const struct {
    const char* name;
    Bytes stream;
    const char* error;
  } cases[] = {
      {"a lone continuation byte", patched(23, {0x80}),
       "at byte 23: the library name is not valid UTF-8"},
      {"a byte never used", patched(97, {0xFF}), "at byte 97: the class name is not valid UTF-8"},
      {"an overlong slash", patched(114, {0xC0, 0xAF}), "at byte 114: the member name"},
      {"a surrogate", patched(128, {0xED, 0xA0, 0x80}), "at byte 129: the member name"},
      {"past U+10FFFF", patched(134, {0xF4, 0x90, 0x80, 0x80}), "at byte 135: the member name"},
      {"a sequence cut by the end of the name", patched(107, {0xE2, 0x82}),
       "at byte 107: the class name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult read = Read(c.stream);
    EXPECT_FALSE(read.record);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
  // Valid sequences of two, three and four bytes must still pass: "ö", "€" and the emoji.
  const ClassRecord international{"Größe+Stat", {{"Wert€", int32_t{1}}, {"😀", 2.0}}};
  EXPECT_EQ(Read(Write(international, "Bibliothèque")).record, international);
}

TEST(Nrbf, EveryTruncationIsAnError) {
  for (const Bytes* golden : {&GAME_STORAGE_STAT, &PLAYER_CHARACTERISTIC_STAT}) {
    // Runs from the empty input to the stream without its last byte. That longest prefix already
    // holds every value, so a record may only be returned once the message end has been read.
    for (size_t length = 0; length < golden->size(); ++length) {
      ReadResult read = Read(std::span(golden->data(), length));
      EXPECT_FALSE(read.record) << length;
      EXPECT_NE(read.error, "");
    }
  }
}

// The reader is the only thing between a damaged save file and the game: whatever the bytes, it
// returns either a record or an error, and its allocations are bounded by the input.
TEST(Nrbf, RandomAndMutatedBytesNeverBreakTheReader) {
  // The fixed seed and the plain remainders give the same inputs with every standard library; the
  // results of the standard distributions may differ between them.
  std::mt19937 random(20240611);
  auto byte = [&random] { return static_cast<uint8_t>(random() & 0xFF); };
  for (int i = 0; i < 3000; ++i) {
    // Parentheses make this a size, from 0 to 299 bytes; braces would make a one-byte list.
    Bytes noise(random() % 300);
    for (uint8_t& b : noise) b = byte();
    ReadResult read = Read(noise);
    // Noise would have to reproduce the header and both records to be accepted, and with a fixed
    // seed the outcome does not vary between runs.
    EXPECT_FALSE(read.record);
    EXPECT_NE(read.error, "");
  }
  // Small changes of a valid stream reach far deeper into the reader than noise does.
  for (int i = 0; i < 5000; ++i) {
    Bytes stream = i % 2 == 0 ? GAME_STORAGE_STAT : PLAYER_CHARACTERISTIC_STAT;
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      // An edit may hit the same place twice or write the byte that was already there, so the
      // stream can come out unchanged and still be valid.
      stream[random() % stream.size()] = byte();
    }
    // One stream in four is also cut to a length from 0 up to its full size; the + 1 admits the
    // full size, and resize never lengthens it here.
    if (random() % 4 == 0) stream.resize(random() % (stream.size() + 1));
    ReadResult read = Read(stream);
    // Exactly one of the two must be present, a record or an error text. Which one is left open,
    // since an edit to a value or a name can still give a readable stream.
    EXPECT_NE(read.record.has_value(), !read.error.empty()) << read.error;
  }
}

}  // namespace
}  // namespace engine::nrbf
