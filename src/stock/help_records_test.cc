// Every prompt of the stock procedures has its help text.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace vantor::stock {
namespace {

// Reads the help source file itself and gathers the contexts it defines. A prompt added to a stock
// procedure needs a record there and an entry in the list below, or this test will not notice it.
TEST(StockHelpTest, EveryPromptHasAHelpRecord) {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt");
  ASSERT_TRUE(in.good());
  std::set<std::string> contexts;
  for (std::string line; std::getline(in, line);) {
    // Only lines that begin with an at sign and a space open a record; the rest is help text.
    if (line.rfind("@ ", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string procedure, variable;
    words >> procedure >> variable;
    // The first two words form the key, joined by one space as in the list; anything after them is
    // ignored.
    contexts.insert(procedure + " " + variable);
  }
  for (const char* context :
       {"SHIPMENT XPLU",     "SHIPMENT XUNITCOST", "SHIPMENT XADJCOST",
        "SHIPMENT XRECVD",   "INVREAD XPLU",       "INVREAD XONHAND",
        "STOCKRETUR XPLU",   "STOCKRETUR XQTY",    "STOCKRETUR XUNITPRICE",
        "STOCKRETUR XPRICE", "TRANS XPLU",         "TRANS XQTY",
        "TRANS XTOLOC",      "ICOPY XFROMLOC",     "ICOPY XTOLOC",
        "KBDREAD XDATE",     "KBDREAD XPLU",       "KBDREAD XUNITPRICE",
        "KBDREAD XQTY",      "PLUREAD XDIR",       "PLUREAD XDATE"}) {
    EXPECT_TRUE(contexts.count(context)) << context;
  }
}

}  // namespace
}  // namespace vantor::stock
