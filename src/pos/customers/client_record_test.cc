/*
 * Checks the printed client record at two levels. The plain tests call AddressLines and
 * HistoryLines directly and compare the returned lines. The fixture tests build a client and an
 * invoice table, drive the sale screen with scripted keys, and compare the bytes that reach the
 * LPT1 file with stored files or with nothing. The tables and devices must be ready before the
 * keys are run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pos/customers/customers.h"
#include "pos/customers/customers_testing.h"

namespace vantor::pos {
namespace {

using data::testing::Rec;
using data::testing::Row;
using testing::ClientTest;
using testing::Sale;

std::string Golden(std::string_view name) {
  return testing::FileBytes(std::filesystem::path(VANTOR_POS_TESTDATA) /
                            std::string(name));
}

TEST(ClientLabel, EveryLabelIsFiveLinesAndTwoLineEndsHigh) {
  struct Case {
    const char* what;
    ClientRecord client;
    std::vector<std::string> lines;
  };
  ClientRecord no_title{.fname = "JOHN",
                        .lname = "SMITH",
                        .company = "ACME LTD",
                        .addr = "1 MAIN ST",
                        .city = "TORONTO",
                        .prov = "ON",
                        .pcode = "M5V 1A1",
                        .co = "CANADA"};
  // Adding a title fills all three name lines, so the country is left out although `co` is still
  // set.
  ClientRecord all = no_title;
  all.title = "BUYER";
  ClientRecord address_only{.addr = "9 HILL RD",
                            .city = "OTTAWA",
                            .prov = "ON",
                            .pcode = "K1A 0A1",
                            .co = "CANADA"};
  // The cases have one, none and three of the name lines missing, and each expects seven entries
  // in all.
  const Case cases[] = {
      {"no title: the country after the city line, no padding",
       no_title,
       {"JOHN SMITH", "ACME LTD", "1 MAIN ST", "TORONTO  ON  M5V 1A1", "CANADA", "", ""}},
      {"name, title and company: no country",
       all,
       {"JOHN SMITH", "BUYER", "ACME LTD", "1 MAIN ST", "TORONTO  ON  M5V 1A1", "", ""}},
      {"address only: the country and two padding lines",
       address_only,
       {"9 HILL RD", "OTTAWA  ON  K1A 0A1", "CANADA", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddressLines(c.client, true), c.lines) << c.what;
  }
  // The client data's address block has no padding.
  EXPECT_EQ(
      AddressLines(address_only, false),
      (std::vector<std::string>{"9 HILL RD", "OTTAWA  ON  K1A 0A1", "CANADA", "", ""}));
}

TEST(ClientHistory, WrapsAtSeventySixCharactersKeepingEmptyLines) {
  // The line is 70+1+10 = 81 characters, over the limit of 76, so it has to break at its only
  // blank.
  const std::string long_line = std::string(70, 'A') + " " + std::string(10, 'B');
  EXPECT_EQ(HistoryLines("FIRST\r\n\r\n" + long_line),
            (std::vector<std::string>{"FIRST", "", std::string(70, 'A'),
                                      std::string(10, 'B')}));
}

class ClientRecordTest : public ClientTest {
 protected:
  void SetUp() override {
    // The customer field carries a suffix after the number. The invoices hold only "10005", so
    // they match only if the first five characters are used.
    ClientShop({{{"FNAME", "JOHN"},
                 {"LNAME", "SMITH"},
                 {"TITLE", "BUYER"},
                 {"COMPANY", "ACME LTD"},
                 {"ADDR", "1 MAIN ST"},
                 {"CITY", "TORONTO"},
                 {"PROV", "ON"},
                 {"PCODE", "M5V 1A1"},
                 {"CO", "CANADA"},
                 {"PHONE", "(416)555-1212"},
                 {"EXT", "12"},
                 {"UDF", "10005 /D5"},
                 {"NOTES", "03/02/26 SALE 1001  17.25\r\n03/09/26 PAID 1001  10.00"}}});
    // Two invoices of the client (out of date order), one of another
    // client, and a quote of this one.
    std::vector<Rec> invoices = {
        {{{"INV_NO", "1002"},
          {"INV_DATE", "20260305"},
          {"TOTAL", "40.00"},
          {"BALANCE", "40.00"},
          {"PENALTY", "0.00"},
          {"CUST_NO", "10005"}}},
        {{{"INV_NO", "1001"},
          {"INV_DATE", "20260302"},
          {"TOTAL", "17.25"},
          {"BALANCE", "7.25"},
          {"PENALTY", "0.50"},
          {"CUST_NO", "10005"},
          {"LASTPAID", "20260309"},
          {"LASTAMT", "10.00"}}},
        {{{"INV_NO", "1003"},
          {"INV_DATE", "20260301"},
          {"TOTAL", "5.00"},
          {"BALANCE", "5.00"},
          {"CUST_NO", "10009"}}},
        {{{"INV_NO", "1004"},
          {"INV_DATE", "20260301"},
          {"TOTAL", "99.00"},
          {"BALANCE", "99.00"},
          {"CUST_NO", "10005"},
          {"QUOTE_ONLY", "T"}}},
    };
    MakeTable(data::kInvoiceTable, data::LayoutFields(data::Layout::kXInvoice), invoices);
    ASSERT_TRUE(app().StartDevices());
  }
  // Loads the client, then F2, Print Record, and `answers`.
  std::string Print(std::string_view answers) {
    // The nine Downs after the second F2 lead to Print Record, so a function added above it
    // changes this count.
    Run(
        Sale("F2 Down Enter Enter TIMEOUT F2 Down Down Down Down Down Down Down Down "
             "Down Enter " +
             std::string(answers)));
    return testing::FileBytes(dir() / "LPT1.PRN");
  }
};

TEST_F(ClientRecordTest, LabelPrintsTheAddressBlockOnly) {
  EXPECT_EQ(Print("Enter"), Golden("client_label.txt"));
}

TEST_F(ClientRecordTest, ClientDataWithHistoryAndInvoicesOnFile) {
  // Right moves from Label Only to Client Data; the two later Enters accept the history and the
  // invoice list.
  EXPECT_EQ(Print("Right Enter TIMEOUT Enter TIMEOUT Enter"),
            Golden("client_data_with_history.txt"));
  EXPECT_TRUE(Shown("Print The Sales And Payment History ?"));
}

TEST_F(ClientRecordTest, ClientDataNeedsAccessLevelTwo) {
  // One below the required level: the client data is refused after the choice, and the port's file
  // must stay empty, without even the address block.
  app().XPRV = 1;
  const std::string printed = Print("Right Enter TIMEOUT Enter");
  EXPECT_TRUE(Shown("Sorry - You Must Have Higher "));
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace vantor::pos
