/*
 * Runs the transfers on real files in a scratch directory and compares results byte for byte or
 * record by record. Most tests start from the small STOCK table, whose rows include a deleted
 * record, a blank number, blank dates, quotes inside a text and a memo with a line break. Imported
 * and copied tables are checked through a one-line rendering of each record that keeps blank
 * fields apart from zeros, while text exports are compared with the exact bytes expected.
 */
#include "platform/table/transfer.h"

#include <gtest/gtest.h>

#include "platform/table/table_testing.h"
#include "testutil/status_testing.h"

namespace vantor::table {
namespace {

using namespace vantor::table::testing;  // NOLINT
using value::Value;

class TransferTest : public ::testing::Test {
 protected:
  // Uses EXPECT because an ASSERT cannot return from a function with a result. When opening fails
  // the test gets a null pointer along with the recorded failure.
  std::unique_ptr<Table> Make(const std::string& name, const std::vector<Field>& fields) {
    EXPECT_OK(Table::Create(dir_ / name, fields));
    auto t = Table::Open(dir_ / name);
    EXPECT_OK(t.status());
    return t.ok() ? std::move(*t) : nullptr;
  }
  // STOCK.DBF: PLU, PROD, QTY, PRICE, SHIP, MARK, NOTES.
  std::unique_ptr<Table> Stock() {
    auto t = Make("STOCK.DBF", {C("PLU", 6), C("PROD", 10), N("QTY", 6, 2),
                                N("PRICE", 7, 2), D("SHIP"), L("MARK"), M("NOTES")});
    // A null `qty` leaves QTY blank while "0" stores a real zero, and `day` 0 means no shipping
    // date. Other days fall in December 1999.
    struct Row {
      const char *plu, *prod, *qty, *price;
      int day;
      bool mark, deleted;
      const char* notes;
    };
    const Row kRows[] = {
        {"100", "Apples", "12.5", "-1.25", 3, true, false, "red\r\nand green"},
        {"200", "Pears \"B\"", "0", "2", 0, false, true, ""},
        {"300", "", nullptr, "10", 0, false, false, ""},
        {"400", "Plums", "-3", "0.5", 31, true, false, "ripe"},
    };
    for (const Row& r : kRows) {
      EXPECT_OK(t->AppendBlank());
      EXPECT_OK(t->Put("PLU", Text(r.plu)));
      EXPECT_OK(t->Put("PROD", Text(r.prod)));
      if (r.qty) EXPECT_OK(t->Put("QTY", Num(r.qty)));
      EXPECT_OK(t->Put("PRICE", Num(r.price)));
      if (r.day) EXPECT_OK(t->Put("SHIP", Day(1999, 12, r.day)));
      EXPECT_OK(t->Put("MARK", Bool(r.mark)));
      EXPECT_OK(t->Put("NOTES", Text(r.notes)));
      if (r.deleted) EXPECT_OK(t->Delete());
    }
    EXPECT_OK(t->Commit());
    return t;
  }
  // Renders record `r` with "|" between fields, "*" in front when deleted and "_" for a blank
  // field. It moves the table to that record. Character fields keep their padding, hence the
  // trailing blanks in the expected strings.
  static std::string Row(Table& t, int64_t r) {
    EXPECT_OK(t.GoTo(r));
    std::string out = t.Deleted() ? "*" : "";
    for (int i = 0; i < t.FieldCount(); ++i) {
      auto v = t.Get(i);
      if (!v.ok()) return v.status().ToString();
      if (i) out += "|";
      if (t.IsBlank(i)) {
        out += "_";
        continue;
      }
      switch (v->type()) {
        case value::Type::kNumeric:
          out += v->number().ToString();
          break;
        case value::Type::kDate:
          out += v->date().DTOS();
          break;
        case value::Type::kLogical:
          out += v->logical() ? "T" : "F";
          break;
        default:
          out += v->text();
      }
    }
    return out;
  }

  ScratchDir dir_;
};

TEST_F(TransferTest, AppendFromTableMatchesFieldsByNameAndSkipsDeleted) {
  auto stock = Stock();
  // Other order, other widths, a field the source lacks, one of another type.
  auto dest = Make("NEW.DBF", {N("QTY", 8, 1), C("PROD", 4), C("EXTRA", 3), C("MARK", 1),
                               M("NOTES"), C("PLU", 6)});
  auto n = AppendFromTable(*dest, *stock);
  ASSERT_OK(n.status());
  // Four records less the deleted 200.
  EXPECT_EQ(*n, 3);
  ASSERT_EQ(dest->RecCount(), 3);
  // PROD is cut to the 4 characters of the new field. EXTRA has no source field, and MARK is
  // logical in one table and character in the other, so both stay blank.
  EXPECT_EQ(Row(*dest, 1), "12.5|Appl|_|_|red\r\nand green|100   ");
  EXPECT_EQ(Row(*dest, 2), "_|_|_|_|_|300   ");
  EXPECT_EQ(Row(*dest, 3), "-3|Plum|_|_|ripe|400   ");

  Table* src = stock.get();
  // The condition looks at the source's current record, which AppendFromTable has set before
  // asking. MARK is true for 100 and 400, so two more records join the first three.
  n = AppendFromTable(*dest, *stock, [src]() -> Result<bool> {
    return src->Get("MARK").value().logical();
  });
  ASSERT_OK(n.status());
  EXPECT_EQ(*n, 2);
  EXPECT_EQ(dest->RecCount(), 5);
}

TEST_F(TransferTest, AppendFromTableRefusesValuesThatDoNotFit) {
  auto stock = Stock();
  auto dest = Make("NEW.DBF", {N("QTY", 1, 0)});
  auto n = AppendFromTable(*dest, *stock);
  EXPECT_TRUE(n.status().IsInvalidArgument());
  // 12.5 is rounded to 13 for a field without decimals, and two digits do not fit a width of 1.
  EXPECT_EQ(n.status().message(), "record 1: value 13 does not fit field QTY (N 1.0)");
}

TEST_F(TransferTest, AppendFromSdfCutsFieldsAtTheirWidths) {
  auto t = Make("IMP.DBF", {C("PLU", 4), N("QTY", 5, 1), M("NOTES"), D("WHEN"), L("OK")});
  // The first line splits as "A1  ", "  2.5", "19991231" and "T" by the widths 4, 5, 8 and 1; "
  // and more" lies beyond the last field.
  WriteFileBytes(dir_ / "REGISTER.TXT",
                 "A1    2.519991231T and more\r\n"
                 "\r\n"
                 "B2\n"
                 "C3  -1.25        N\n"
                 "D4   xx  20000101?\n"
                 "last line without end"
                 "\x1A"
                 "after the end byte\n");
  auto n = AppendFromSdf(*t, dir_ / "register.txt");  // any case
  ASSERT_OK(n.status());
  // The empty line makes a record, and so does the last line, which is ended by the 0x1A byte. The
  // text after that byte makes none.
  EXPECT_EQ(*n, 6);
  EXPECT_EQ(Row(*t, 1), "A1  |2.5|_|19991231|T");
  EXPECT_EQ(Row(*t, 2), "_|_|_|_|_");
  EXPECT_EQ(Row(*t, 3), "B2  |_|_|_|_");
  // -1.25 becomes -1.3 at one decimal, and eight blanks give no date.
  EXPECT_EQ(Row(*t, 4), "C3  |-1.3|_|_|F");
  EXPECT_EQ(Row(*t, 5), "D4  |0|_|20000101|_");
  // The cuts are "last", " line", " without" and a blank: the second has no number and gives 0,
  // the third is no date.
  EXPECT_EQ(Row(*t, 6), "last|0|_|_|_");
  EXPECT_TRUE(AppendFromSdf(*t, dir_ / "MISSING.TXT").status().IsNotFound());
}

TEST_F(TransferTest, AppendFromDelimitedReadsQuotedAndBareFields) {
  auto t = Make("IMP.DBF", {C("PLU", 4), N("QTY", 5, 1), M("NOTES"), D("WHEN"), L("OK")});
  // Covers a comma inside quotes, a line that stops after two fields, and blanks around a quoted
  // text and a number. The memo between QTY and WHEN has no place in the lines.
  WriteFileBytes(dir_ / "IN.TXT",
                 "\"A,1\",2.5,19991231,T\r\n"
                 "B2,-3\r\n"
                 "\"C3\"  ,  7 ,,F\r\n");
  auto n = AppendFromDelimited(*t, dir_ / "IN.TXT");
  ASSERT_OK(n.status());
  EXPECT_EQ(*n, 3);
  EXPECT_EQ(Row(*t, 1), "A,1 |2.5|_|19991231|T");
  EXPECT_EQ(Row(*t, 2), "B2  |-3|_|_|_");
  EXPECT_EQ(Row(*t, 3), "C3  |7|_|_|F");
}

TEST_F(TransferTest, CopyToTextWritesEachFormat) {
  auto stock = Stock();
  ASSERT_OK(CopyToSdf(*stock, dir_ / "OUT.SDF"));
  // Each line is 38 characters before its CR LF: 6 + 10 + 6 + 7 + 8 + 1. The deleted record 200 is
  // written, and the blank QTY of 300 comes out as 0.00.
  EXPECT_EQ(ReadFileBytes(dir_ / "OUT.SDF"),
            "100   Apples     12.50  -1.2519991203T\r\n"
            "200   Pears \"B\"   0.00   2.00        F\r\n"
            "300               0.00  10.00        F\r\n"
            "400   Plums      -3.00   0.5019991231T\r\n");
  ASSERT_OK(CopyToDelimited(*stock, dir_ / "OUT.TXT"));
  EXPECT_EQ(ReadFileBytes(dir_ / "OUT.TXT"),
            "\"100\",\"Apples\",12.50,-1.25,19991203,T\r\n"
            "\"200\",\"Pears \"B\"\",0.00,2.00,,F\r\n"
            "\"300\",\"\",0.00,10.00,,F\r\n"
            "\"400\",\"Plums\",-3.00,0.50,19991231,T\r\n");
}

TEST_F(TransferTest, DelimitedCopyDoublesQuotesWhenAskedAfterTheFirstLine) {
  auto stock = Stock();
  CopySpec def;
  def.fields = {"PLU", "PROD"};
  def.double_quotes = true;
  def.first_line = "\"Code\",\"Name\"\r\n";
  ASSERT_OK(CopyToDelimited(*stock, dir_ / "OUT.TXT", def));
  // The heading stands first, unchanged by quoting. The three quotes after B are the doubled inner
  // quote followed by the closing one.
  EXPECT_EQ(ReadFileBytes(dir_ / "OUT.TXT"),
            "\"Code\",\"Name\"\r\n"
            "\"100\",\"Apples\"\r\n"
            "\"200\",\"Pears \"\"B\"\"\"\r\n"
            "\"300\",\"\"\r\n"
            "\"400\",\"Plums\"\r\n");
}

TEST_F(TransferTest, CopyTakesFieldListConditionAndOrder) {
  auto stock = Stock();
  // Hides the deleted record 200 from the default order only. The cursor below goes by record
  // number, so it still reaches 200.
  stock->set_show_deleted(false);
  Table* src = stock.get();
  CopySpec def;
  def.fields = {"price", "PLU"};
  def.condition = [src]() -> Result<bool> { return !src->IsBlank(2); };  // QTY given
  int64_t next = 0;
  def.order = [src, &next](bool first) -> Result<bool> {  // backwards
    // Goes 4, 3, 2, 1 and then 0, where the table must report Eof for the walk to end. `next` is
    // captured by reference, so it has to live as long as the cursor is used.
    next = first ? src->RecCount() : next - 1;
    VANTOR_RETURN_IF_ERROR(src->GoTo(next));
    return !src->Eof();
  };
  ASSERT_OK(CopyToDelimited(*stock, dir_ / "OUT.TXT", def));
  // 300 is missing because its QTY is blank. The fields come in the order listed, and "price"
  // finds PRICE in spite of its case.
  EXPECT_EQ(ReadFileBytes(dir_ / "OUT.TXT"),
            "0.50,\"400\"\r\n"
            "2.00,\"200\"\r\n"
            "-1.25,\"100\"\r\n");
  def.order = {};  // shown records: the deleted one is hidden
  ASSERT_OK(CopyToSdf(*stock, dir_ / "OUT.SDF", def));
  // Now 200 is hidden and 300 fails the condition. PRICE takes 7 columns and PLU 6.
  EXPECT_EQ(ReadFileBytes(dir_ / "OUT.SDF"), "  -1.25100   \r\n   0.50400   \r\n");
  def.fields = {"NOPE"};
  EXPECT_TRUE(CopyToSdf(*stock, dir_ / "OUT.SDF", def).IsNotFound());
}

TEST_F(TransferTest, CopyToTableCopiesMemosAndDeletionMarks) {
  auto stock = Stock();
  CopySpec def;
  def.fields = {"NOTES", "PLU"};
  // The name has no extension; the table is then found as RCOPY.DBF and its memo file as
  // rcopy.dbt.
  ASSERT_OK(CopyToTable(*stock, dir_ / "rcopy", def));
  auto copy = Table::Open(dir_ / "RCOPY.DBF");
  ASSERT_OK(copy.status());
  ASSERT_EQ((*copy)->FieldCount(), 2);
  EXPECT_EQ((*copy)->field(0), M("NOTES"));
  ASSERT_EQ((*copy)->RecCount(), 4);
  EXPECT_EQ(Row(**copy, 1), "red\r\nand green|100   ");
  // The deletion mark came along, and the empty memo of 200 is still blank in the copy.
  EXPECT_EQ(Row(**copy, 2), "*_|200   ");
  EXPECT_EQ(Row(**copy, 4), "ripe|400   ");
  EXPECT_TRUE(Env::Default()->Exists(dir_ / "rcopy.dbt"));
}

}  // namespace
}  // namespace vantor::table
