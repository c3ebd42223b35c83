#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "reports/stock_reports.h"

namespace vantor::reports {
namespace {

using testing::Rec;

// A small shop: two tools, a drink without stock, an unmarked item with no
// department and a deleted marked item.
std::vector<Rec> SmallShop() {
  return {
      {{{"PLU", "A100"},     {"PROD", "Widget"},    {"SIZE", "SMALL"},    {"CLASS", "TOOLS"},
        {"SUPPLIER", "ACME"}, {"VENDCODE", "AC-1"},  {"UNITCOST", "1.50"}, {"ADJCOST", "1.60"},
        {"UNITPRICE", "2.99"}, {"BASTOCK", "10"},    {"ONHAND", "4"},      {"ONORDER", "12"},
        {"ORDATE", "20260215"}, {"LASTSHIP", "20260220"}, {"RECVD", "6"},  {"ROP", "5"},
        {"PRTFLAG", "T"},     {"TX1", "T"},          {"WK8", "3"},         {"WK7", "1"}}},
      {{{"PLU", "B200"}, {"PROD", "GADGET"}, {"CLASS", "TOOLS"}, {"SUPPLIER", "BOLT CO"},
        {"UNITCOST", "0.30"}, {"ADJCOST", "0.33"}, {"UNITPRICE", "1.25"}, {"BASTOCK", "2"},
        {"ONHAND", "3"}, {"ROP", "0"}, {"PRTFLAG", "T"}, {"TX2", "T"},
        {"NOTES", "A handy gadget for every kitchen drawer, made of steel and sold in "
                  "boxes of twelve to shops.\r\n\r\nDishwasher safe."}}},
      {{{"PLU", "10"}, {"PROD", "APPLE JUICE"}, {"SIZE", "1L"}, {"CLASS", "DRINKS"},
        {"SUPPLIER", "ACME"}, {"ADJCOST", "0.80"}, {"UNITPRICE", "1.10"}, {"BASTOCK", "6"},
        {"ONHAND", "0"}, {"ONORDER", "24"}, {"ORDATE", "20260226"}, {"PRTFLAG", "T"},
        {"TX1", "T"}, {"TX2", "T"}}},
      {{{"PLU", "9"}, {"PROD", "ZUCCHINI"}, {"SUPPLIER", "FARM"}, {"ADJCOST", "0.40"},
        {"UNITPRICE", "0.75"}, {"BASTOCK", "5"}, {"ONHAND", "25"}, {"PRTFLAG", "F"}}},
      {{{"PLU", "X1"}, {"PROD", "OLD ITEM"}, {"CLASS", "TOOLS"}, {"ADJCOST", "2.00"},
        {"UNITPRICE", "3.00"}, {"ONHAND", "1"}, {"PRTFLAG", "T"}},
       true},
  };
}

class StockReportTest : public testing::ReportTest {};

struct GoldenCase {
  const char* golden;
  const char* order;  // the current sort order
  const char* keys;   // answers to the report's questions
  void (*run)(core::App&);
};

class StockGoldenTest : public StockReportTest,
                        public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(StockGoldenTest, PrintsTheGoldenText) {
  const GoldenCase& c = GetParam();
  Shop(SmallShop(), c.order);
  Type(c.keys);
  c.run(app());
  ExpectGolden(c.golden, Printed());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, StockGoldenTest,
    ::testing::Values(
        GoldenCase{"inventory_by_name.txt", "ALPHA", "Enter Enter", ONHAND},
        GoldenCase{"inventory_by_numeric_code.txt", "CODE", "Enter Down Enter", ONHAND},
        GoldenCase{"inventory_by_dept.txt", "NAME", "Enter 'D'", ONHAND},
        GoldenCase{"inventory_by_supplier.txt", "ALPHA", "Enter 'S'", ONHAND},
        GoldenCase{"values_by_dept.txt", "ALPHA", "Enter Enter", AUDIT},
        GoldenCase{"values_by_name.txt", "NAME", "Enter Right Enter", AUDIT},
        GoldenCase{"low_stock_base.txt", "ALPHA", "Enter", LOWSTOCK},
        GoldenCase{"low_stock_rop.txt", "ALPHA", "Down Enter", LOWSTOCK},
        GoldenCase{"low_stock_both.txt", "NAME", "Down Down Enter", LOWSTOCK},
        GoldenCase{"overstock.txt", "ALPHA", "", OVERSTOCK},
        GoldenCase{"on_order.txt", "ALPHA", "Enter", ORDSOPEN},
        GoldenCase{"received_current_order.txt", "NAME", "Enter Enter", ORDSRECVD},
        GoldenCase{"received_by_supplier.txt", "ALPHA", "Enter Right Enter", ORDSRECVD},
        GoldenCase{"price_list_by_dept.txt", "NAME", "Enter Enter", PLIST},
        GoldenCase{"price_list_by_code.txt", "ALPHA", "Enter Right Enter", PLIST},
        GoldenCase{"catalogue_by_dept.txt", "ALPHA", "Enter Enter", CATALOG},
        GoldenCase{"catalogue_by_name.txt", "NAME", "Enter Right Enter", CATALOG}),
    [](const auto& param) {
      std::string name = param.param.golden;
      name = name.substr(0, name.find('.'));
      return name;
    });

}  // namespace
}  // namespace vantor::reports
