// Saving with the client database on: whose record gets the purchase
// history, its size limits, and a quote. The sale is put on the screen's
// state directly (the client's names as the client functions leave them).
#include <gtest/gtest.h>

#include <string>

#include "core/app_testing.h"
#include "data/files.h"
#include "data/layouts.h"
#include "pos/completion/completion.h"
#include "pos/invoices/invoices.h"
#include "pos/pos_testing.h"
#include "pos/sale_memo.h"
#include "ui/tables.h"

namespace vantor::pos {
namespace {

using core::testing::FieldText;
using data::testing::Rec;
using testing::FourItems;
using testing::SaleTest;
using testing::Taxes;

// Puts a finished sale straight into pos_ and calls SaveSale on it, so keys are needed only where
// a message box has to be answered. Tests change pos_ between SetUp and Save, then read the result
// from the closed tables on disk.
class ClientSaveTest : public SaleTest {
 protected:
  // Two clients named ANN SMITH (records 1 and 2) and BOB JONES (3).
  void SetUp() override {
    Shop(FourItems(), Taxes());
    MakeTable(std::string(data::kClientTable), data::LayoutFields(data::Layout::kClient),
              {Rec{{{"FNAME", "ANN"}, {"LNAME", "SMITH"}}},
               Rec{{{"FNAME", "ANN"}, {"LNAME", "SMITH"}}},
               Rec{{{"FNAME", "BOB"}, {"LNAME", "JONES"}}}});
    MakeTable(std::string(data::kSalesmanTable),
              data::LayoutFields(data::Layout::kSalesman), {});
    pos_.XCDATA = true;
    pos_.XPRTYPE = 4;
    // MaySave asks about unprinted output only when this is false and XPRTYPE is 1 or 2, so no key
    // has to be queued for that question.
    pos_.INV_PRINTE = true;
    pos_.XINVOICE = 1001;
    pos_.PLDATE = pos_.LDATE = app().clock().Today();
    pos_.XWK = 9;
    pos_.XFNAME = "ANN";
    pos_.XLNAME = "SMITH";
    // The leading digit tells SaveSale that the client is already numbered, so it does not call
    // GiveCustomerNumber. The first five characters, 00042, go to the invoice table as the
    // customer number.
    pos_.XUDF = "00042" + std::string(23, ' ');
    pos_.SALEMEMO = StockLine("777", "MILK", "1L", Decimal(1), Decimal::FromScaled(99, 2),
                              "  ", Decimal::FromScaled(99, 2));
  }

  // F9 with the run's tables open as a sales run keeps them.
  void Save() {
    // SaveUnit expects clients, inventory and staff in areas 1, 2 and 3 and opens the location,
    // invoice and department tables itself. With area 1 closed it would skip the purchase history
    // without an error.
    workarea::WorkAreas& areas = app().areas();
    ASSERT_TRUE(areas.area(1).Use(ui::DataPath(app(), data::kClientTable)).ok());
    ASSERT_TRUE(areas.area(3).Use(ui::DataPath(app(), data::kSalesmanTable)).ok());
    ASSERT_TRUE(areas.Select(2).ok());
    ASSERT_TRUE(ui::UseInventory(app(), {app().ALPHAINDX}).ok());
    SaveSale(app(), pos_);
    (void)areas.CloseAll();
  }

  std::string Notes(int64_t rec) {
    return FieldText(dir() / std::string(data::kClientTable), rec, "NOTES");
  }
  // Looks for the number the sale was saved under, since SaveSale raises XINVOICE to 1002 only
  // after the unit is applied.
  static bool HasSale(const std::string& notes) {
    return notes.find("SALE# 1001") != std::string::npos;
  }

  Pos pos_;
};

TEST_F(ClientSaveTest, HistoryGoesToTheClientShownOrFoundByName) {
  struct Case {
    const char* what;
    int64_t shown;  // CLIENTREC
    const char* first;
    int64_t expected;  // the record that gets the history
  };
  // In the first case record 2 wins although record 1 has the same names, because CLIENTREC is
  // tried before any search. In the third, record 3 is BOB JONES, so the search from the top stops
  // at record 1. ANNE SMITH matches none of the three records, so a fourth is appended.
  const Case cases[] = {
      {"the client shown, of the same names", 2, "ANN", 2},
      {"none shown: the first of the names", 0, "ANN", 1},
      {"shown under other names: found by name", 3, "ANN", 1},
      {"shown under other names, none found: a new record", 3, "ANNE", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh start: the save before it emptied SALEMEMO, raised XINVOICE and left
    // its history in a client record.
    SetUp();
    pos_.CLIENTREC = c.shown;
    pos_.XFNAME = c.first;
    Save();
    for (int64_t r = 1; r <= 4; ++r) EXPECT_EQ(HasSale(Notes(r)), r == c.expected) << r;
  }
}

TEST_F(ClientSaveTest, HistoryNearTheLimitWarnsAndAtTheLimitStartsOver) {
  struct Case {
    size_t size;
    const char* message;  // "" for none
    bool kept;
  };
  // The warning needs more than 40000 characters, while clearing starts at exactly 45000, so the
  // cases sit on both sides of the first limit and on the second.
  const Case cases[] = {
      {40000, "", true},
      {40001, "WARNING: VANTOR+ Is Approaching The", true},
      {45000, "Size Limit Reached On This Client's", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    SetUp();
    const std::string old(c.size, 'x');
    {
      auto t = table::Table::Open(dir() / std::string(data::kClientTable));
      ASSERT_TRUE(t.ok());
      ASSERT_TRUE((*t)->Put("NOTES", value::Value::Char(old)).ok());
      ASSERT_TRUE((*t)->Close().ok());
    }
    pos_.CLIENTREC = 1;
    // The key is queued ahead because the message box opens and waits inside Save.
    if (*c.message != '\0') Type("Enter");
    Save();
    if (*c.message != '\0') {
      EXPECT_TRUE(Shown(c.message));
    }
    const std::string notes = Notes(1);
    // WithEntry puts the new entry after the old text, so a kept history still begins with it and
    // a cleared one begins with the entry itself.
    EXPECT_EQ(notes.starts_with(old), c.kept);
    EXPECT_TRUE(HasSale(notes));
  }
}

TEST_F(ClientSaveTest, QuotePostsNothingButUsesANumber) {
  pos_.MOP = "Price Quote";
  pos_.CLIENTREC = 1;
  Save();
  // Stage returns for a quote before it holds the inventory, so the 12 in stock are not touched.
  EXPECT_EQ(FieldText(dir() / "SL1INV.DBF", 3, "ONHAND"), "12");
  EXPECT_EQ(FieldText(dir() / "RETLOC.DBF", 1, "INVOICE"), "1002");
  // The number on the screen moves on together with the one in the location's record.
  EXPECT_EQ(pos_.XINVOICE, 1002);
  EXPECT_EQ(RestoreDayTotals(app()), DayTotals{});
  EXPECT_FALSE(HasSale(Notes(1)));
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESLOG.TXT"));
  // The quote's invoice table is there for the quote's record.
  EXPECT_TRUE(ui::WhereOf(app()).Exists(data::kInvoiceTable));
}

TEST_F(ClientSaveTest, QuoteOrAccountNeedsANameOrCompany) {
  pos_.MOP = "On Account ";
  pos_.XFNAME = "ANN";
  // A first name alone is not enough: MaySave wants a last name or a company, and it returns
  // before any table is held.
  pos_.XLNAME.clear();
  Type("Enter");
  Save();
  EXPECT_TRUE(Shown("To Save A Quote Or An Invoice You Must"));
  EXPECT_EQ(FieldText(dir() / "RETLOC.DBF", 1, "INVOICE"), "1001");
}

// An invoice saved on account is in the invoice table and in its
// customer-number index, so the client's receivables find it at once.
TEST_F(ClientSaveTest, InvoiceOnAccountIsStoredAndIndexed) {
  ASSERT_TRUE(invoices::CheckInvoiceTable(app()).ok());
  pos_.MOP = "On Account ";
  pos_.CLIENTREC = 1;
  Save();
  EXPECT_EQ(FieldText(dir() / std::string(data::kInvoiceTable), 1, "INV_NO"), "1001");
  EXPECT_EQ(FieldText(dir() / std::string(data::kInvoiceTable), 1, "CUST_NO"), "00042");
  // Save closed every area, so the table is opened again here with its index, and the check and
  // the seek use what was written to disk.
  workarea::Area& area = app().areas().area(1);
  ASSERT_TRUE(area.Use(ui::DataPath(app(), data::kInvoiceTable),
                       {ui::IndexFileFor(app(), "invoice")})
                  .ok());
  std::string report;
  EXPECT_TRUE(area.CheckIndex(1, &report).ok()) << report;
  auto found = area.Seek(value::Value::Char("00042"));
  ASSERT_TRUE(found.ok());
  EXPECT_TRUE(*found);
  (void)area.Close();
}

}  // namespace
}  // namespace vantor::pos
