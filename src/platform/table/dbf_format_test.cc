/*
 * Pins the table file format byte by byte: headers are encoded, compared at fixed offsets, damaged
 * and decoded again, and single cells are turned into text and back. The header tests build their
 * bytes with TableHeader::EncodeTo and then edit them in place, so the offsets in the cases depend
 * on the field lists chosen. Refusals are compared by their whole message, so a change of wording
 * in the format code has to be repeated here.
 */
#include "platform/table/dbf_format.h"

#include <gtest/gtest.h>

#include "platform/base/coding.h"
#include "platform/table/table_testing.h"
#include "testutil/status_testing.h"

namespace vantor::table {
namespace {

using namespace vantor::table::testing;  // NOLINT
using value::Decimal;
using value::Type;
using value::Value;

// Checks raw bytes before decoding, since a round trip alone would pass if encoder and decoder
// shared the same wrong offset.
TEST(DbfFormatTest, HeaderRoundTripsAndHasThePublishedLayout) {
  TableHeader h;
  // One field of each type, so the record length below also covers the widths that are fixed by
  // type.
  h.fields = {C("PROD", 30), N("QTY", 8, 2), D("LASTUPD"), L("PRTFLAG"), M("NOTES")};
  h.header.version = kDbfVersionMemo;
  h.header.SetLastUpdate(*value::Date::FromYmd(2024, 3, 9));
  h.header.record_count = 70000;
  std::string bytes;
  h.EncodeTo(&bytes);

  ASSERT_EQ(bytes.size(), 32u + 5 * 32 + 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x83);
  EXPECT_EQ(bytes.substr(1, 3), std::string("\x7C\x03\x09", 3));  // 124 = 2024 - 1900
  // 70000 is 0x00011170, stored low byte first. It needs more than 16 bits, so a count written as
  // two bytes would fail here.
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x70\x11\x01\x00", 4));
  // The header length, 32 + 5 * 32 + 1 = 193, which is also the offset of the first record.
  EXPECT_EQ(DecodeFixed16(AsBytes(bytes).data() + 8), 193);
  // The leading 1 is the live/deleted mark that precedes the fields of a record; D, L and M add 8,
  // 1 and 10.
  EXPECT_EQ(DecodeFixed16(AsBytes(bytes).data() + 10), 1 + 30 + 8 + 8 + 1 + 10);
  // The name slot is 11 bytes, filled with zeros after the name. The explicit length is needed
  // because a C string would end at the first zero.
  EXPECT_EQ(bytes.substr(32, 11), std::string("PROD\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(bytes[32 + 11], 'C');
  // The second descriptor starts at 32 + 32 = 64; width and decimals are its bytes 16 and 17.
  EXPECT_EQ(bytes[64 + 16], 8);  // QTY width
  EXPECT_EQ(bytes[64 + 17], 2);  // QTY decimals
  EXPECT_EQ(bytes.back(), 0x0D);

  TableHeader back;
  ASSERT_OK(back.DecodeFrom(AsBytes(bytes)));
  EXPECT_EQ(back.fields, h.fields);
  EXPECT_EQ(back.header.record_count, 70000u);
  EXPECT_EQ(back.header.LastUpdate(), *value::Date::FromYmd(2024, 3, 9));
}

TEST(DbfFormatTest, DecodeToleratesOtherWriters) {
  TableHeader h;
  // 44 is the low byte of 300. The encoder writes 44, and setting the high byte below turns it
  // into a width that NormaliseFields would refuse for a new table (over 254) but that decoding
  // accepts.
  h.fields = {C("name", 300 - 256), N("f", 5, 1)};
  std::string bytes;
  h.fields[0].name = "NAME";
  h.fields[1].name = "F";
  h.EncodeTo(&bytes);
  // Decoding folds the name to upper case, so the field still compares equal to NAME below.
  bytes[32] = 'n';       // lower-case name
  bytes[32 + 17] = 1;    // C width high byte: 44 + 256 = 300
  bytes[64 + 11] = 'F';  // dBASE IV float: read as numeric
  std::string fixed = bytes;
  // record length now 1 + 300 + 5
  fixed[10] = static_cast<char>(306 & 0xff);
  // 306 is 1 * 256 + 50, so bytes 10 and 11 become 50 and 1. Without this the decoder would refuse
  // the header, because the record length must agree with the fields.
  fixed[11] = static_cast<char>(306 >> 8);
  TableHeader back;
  ASSERT_OK(back.DecodeFrom(AsBytes(fixed)));
  EXPECT_EQ(back.fields[0], C("NAME", 300));
  EXPECT_EQ(back.fields[1], N("F", 5, 1));
}

// Each case edits one byte of a good header and expects this refusal.
TEST(DbfFormatTest, DecodeRefusesBrokenHeaders) {
  // Two fields put the descriptors at 32 and 64 and the terminator at 96, and give a record of 1 +
  // 10 + 5 = 16 bytes. The offsets and messages in the cases rest on these numbers.
  TableHeader h;
  h.fields = {C("PROD", 10), N("QTY", 5, 0)};
  std::string good;
  h.EncodeTo(&good);
  struct Case {
    const char* what;
    size_t offset;
    char byte;
    Status::Code code;
    const char* message;
  };
  // The record length case changes only the low byte; the high byte is already 0, so the decoder
  // sees 99. The two FoxPro bytes are NotSupported, while 'P' (0x50) is no table at all and
  // therefore Corruption.
  const Case kCases[] = {
      {"bad type", 64 + 11, 'X', Status::Code::kCorruption,
       "field 2 (QTY) has an unknown type 0x58"},
      {"no terminator", 96, ' ', Status::Code::kCorruption,
       "no 0x0D terminator after the field descriptors"},
      {"record length", 10, 99, Status::Code::kCorruption,
       "record length 99 does not match the fields (16)"},
      {"foxpro", 0, '\x30', Status::Code::kNotSupported,
       "the table is in Visual FoxPro format (0x30), which is not supported"},
      {"foxpro 2", 0, '\xF5', Status::Code::kNotSupported,
       "the table is in FoxPro format (0xF5), which is not supported"},
      {"not a table", 0, 'P', Status::Code::kCorruption,
       "not a dBASE table (version byte 0x50)"},
      {"zero width", 32 + 16, 0, Status::Code::kCorruption, "field 1 (PROD) has width 0"},
      {"no name", 32, 0, Status::Code::kCorruption, "field 1 has no name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one edit can't hide the refusal expected from the next.
    std::string bytes = good;
    bytes[c.offset] = c.byte;
    TableHeader back;
    Status s = back.DecodeFrom(AsBytes(bytes));
    EXPECT_EQ(s.code(), c.code) << s.ToString();
    EXPECT_EQ(s.message(), c.message);
  }
  // Cut inside the fixed 32-byte header, before any descriptor could be read.
  TableHeader back;
  Status s = back.DecodeFrom(AsBytes(good.substr(0, 20)));
  EXPECT_TRUE(s.IsCorruption());
  EXPECT_EQ(s.message(), "the file is too short for a table header (20 bytes)");
}

TEST(DbfFormatTest, NormaliseFieldsChecksNamesAndWidths) {
  // The date field is given with width 0 and must come back as 8; the lower-case names must come
  // back in upper case.
  auto ok = NormaliseFields({C("prod", 30), {"when", Type::kDate, 0, 0}, M("Notes")});
  ASSERT_OK(ok.status());
  EXPECT_EQ((*ok)[0].name, "PROD");
  EXPECT_EQ((*ok)[1].width, 8);
  EXPECT_EQ((*ok)[2], M("NOTES"));

  struct Case {
    std::vector<Field> fields;
    const char* message;
  };
  // A and a collide because duplicates are judged on the upper-cased names. N 3.2 is refused
  // because two decimals and the point fill all three columns, leaving none for a digit. A date
  // width that is given must be exactly 8; only 0 is filled in.
  const Case kCases[] = {
      {{}, "a table needs at least one field"},
      {{C("", 3)}, "field name (no name) must have 1 to 10 characters"},
      {{C("ELEVENCHARS", 3)}, "field name ELEVENCHARS must have 1 to 10 characters"},
      {{C("1ST", 3)},
       "field name 1ST may hold only letters, digits and _ and must begin with a letter"},
      {{C("A", 3), C("a", 4)}, "field A appears twice"},
      {{C("A", 255)}, "field A: a C field is 1 to 254 wide, without decimals"},
      {{N("A", 21, 0)},
       "field A: an N field is 1 to 20 wide with at most 15 decimals, leaving room for "
       "the point and a digit"},
      {{N("A", 3, 2)},
       "field A: an N field is 1 to 20 wide with at most 15 decimals, leaving room for "
       "the point and a digit"},
      {{{"A", Type::kDate, 10, 0}}, "field A of type D must be 8 wide"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    auto r = NormaliseFields(c.fields);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.status().IsInvalidArgument());
    EXPECT_EQ(r.status().message(), c.message);
  }
}

TEST(DbfFormatTest, FormatNumberRoundsAndRefusesWhatDoesNotFit) {
  struct Case {
    int width, decimals;
    const char* value;
    const char* want;  // nullptr: refused
  };
  // 2.675 and 1.005 have no exact binary form and would round down as doubles, so these cases hold
  // the code to decimal arithmetic. When the text is one column too wide, the zero before the
  // point is dropped: -0.50 becomes -.50 in four columns. A value that rounds to zero loses its
  // sign. 99999.995 rounds up to 100000.00, nine columns for a width of seven. The last pair needs
  // exactly 20 columns and then 21.
  const Case kCases[] = {
      {5, 0, "42", "   42"},
      {8, 2, "2.675", "    2.68"},
      {8, 2, "-2.675", "   -2.68"},
      {8, 2, "1.005", "    1.01"},
      {5, 0, "-2.5", "   -3"},
      {5, 0, "99999", "99999"},
      {5, 0, "123456", nullptr},
      {5, 0, "-9999", "-9999"},
      {5, 0, "-10000", nullptr},
      {4, 2, "0.5", "0.50"},
      {3, 2, "0.5", ".50"},
      {4, 2, "-0.5", "-.50"},
      {7, 2, "-0.001", "   0.00"},
      {7, 2, "99999.995", nullptr},
      {20, 4, "-12345678901234.1234", "-12345678901234.1234"},
      {20, 4, "-123456789012345.1234", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    Field f = N("QTY", c.width, c.decimals);
    auto r = FormatNumber(f, Decimal::Parse(c.value).value());
    if (c.want == nullptr) {
      ASSERT_FALSE(r.ok());
      EXPECT_TRUE(r.status().IsInvalidArgument());
    } else {
      ASSERT_OK(r.status());
      EXPECT_EQ(*r, c.want);
    }
  }
  // The message shows the value in full and describes the field as DescribeField does.
  auto r = FormatNumber(N("QTY", 5, 0), Decimal(123456));
  EXPECT_EQ(r.status().message(), "value 123456 does not fit field QTY (N 5.0)");
}

TEST(DbfFormatTest, CellsDecodeAsTheirTypes) {
  struct Case {
    Field field;
    const char* cell;
    Value want;
    bool blank;
  };
  // Value and blankness are checked apart because they differ: asterisks and the impossible date
  // 20241345 decode like blanks, yet their cells are not blank. For L, both '?' and a space count
  // as blank and read as false.
  const Case kCases[] = {
      {C("A", 4), "ab  ", Text("ab  "), false},
      {C("A", 4), "    ", Text("    "), true},
      {N("A", 6, 2), " 12.50", Num("12.5"), false},
      {N("A", 6, 2), " -0.50", Num("-0.5"), false},
      {N("A", 6, 2), "      ", Num("0"), true},
      {N("A", 6, 2), "**.**", Num("0"), false},  // what overflowing writers leave
      {D("A"), "20240229", Day(2024, 2, 29), false},
      {D("A"), "        ", Value::FromDate(value::Date()), true},
      {D("A"), "20241345", Value::FromDate(value::Date()), false},
      {L("A"), "T", Bool(true), false},
      {L("A"), "y", Bool(true), false},
      {L("A"), "N", Bool(false), false},
      {L("A"), "?", Bool(false), true},
      {L("A"), " ", Bool(false), true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.field.type)) + " '" + c.cell + "'");
    EXPECT_EQ(DecodeCell(c.field, c.cell), c.want);
    EXPECT_EQ(IsBlankCell(c.field, c.cell), c.blank);
  }
}

TEST(DbfFormatTest, EncodeCellPadsCutsAndChecksTypes) {
  std::string cell;
  // The same string is reused throughout, so these checks also show that EncodeCell replaces the
  // old content and doesn't append to it.
  ASSERT_OK(EncodeCell(C("A", 4), Text("abcdef"), &cell));
  EXPECT_EQ(cell, "abcd");
  ASSERT_OK(EncodeCell(C("A", 4), Text("ab"), &cell));
  EXPECT_EQ(cell, "ab  ");
  ASSERT_OK(EncodeCell(D("A"), Day(1999, 12, 31), &cell));
  EXPECT_EQ(cell, "19991231");
  ASSERT_OK(EncodeCell(D("A"), Value::FromDate(value::Date()), &cell));
  EXPECT_EQ(cell, "        ");
  ASSERT_OK(EncodeCell(L("A"), Bool(false), &cell));
  EXPECT_EQ(cell, "F");
  // Text is refused for a numeric field even when it spells a number; EncodeCell does not convert
  // between types.
  Status s = EncodeCell(N("QTY", 5, 0), Text("12"), &cell);
  EXPECT_TRUE(s.IsInvalidArgument());
  EXPECT_EQ(s.message(), "field QTY (N 5.0) cannot hold a C value");
}

TEST(DbfFormatTest, MemoPointers) {
  EXPECT_EQ(EncodeMemoPointer(0), "          ");
  EXPECT_EQ(EncodeMemoPointer(17), "        17");
  EXPECT_EQ(DecodeMemoPointer("        17").value(), 17u);
  // Leading zeros are accepted as well as leading blanks, though EncodeMemoPointer pads with
  // blanks.
  EXPECT_EQ(DecodeMemoPointer("0000000017").value(), 17u);
  EXPECT_EQ(DecodeMemoPointer("          ").value(), 0u);
  auto bad = DecodeMemoPointer("      1x7 ");
  EXPECT_TRUE(bad.status().IsCorruption());
  EXPECT_EQ(bad.status().message(), "unreadable memo block number \"      1x7 \"");
  // Ten digits can exceed a 32-bit block number, whose maximum is 4294967295. Such a pointer is
  // refused, not wrapped round to some other block.
  EXPECT_TRUE(DecodeMemoPointer("9999999999").status().IsCorruption());
}

}  // namespace
}  // namespace vantor::table
