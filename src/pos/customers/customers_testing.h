// Test fixture of the client database: the point of sale of SL1 with the
// client database on, and CLIENT.DBF written from rows of text.
#ifndef VANTOR_POS_CUSTOMERS_CUSTOMERS_TESTING_H_
#define VANTOR_POS_CUSTOMERS_CUSTOMERS_TESTING_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app_testing.h"
#include "data/files.h"
#include "data/layouts.h"
#include "pos/pos_testing.h"

namespace vantor::pos::testing {

class ClientTest : public SaleTest {
 protected:
  // SL1 with the client database on (and `more` settings) and `clients`
  // in CLIENT.DBF, record order as given.
  void ClientShop(const std::vector<Row>& clients, Row more = {}) {
    Row location = Taxes();
    location.push_back({"CDATA", "T"});
    location.insert(location.end(), more.begin(), more.end());
    Shop(FourItems(), location);
    std::vector<Rec> recs;
    for (const Row& c : clients) recs.push_back({c});
    MakeTable(data::kClientTable, data::LayoutFields(data::Layout::kClient), recs);
  }

  std::string Client(int64_t recno, std::string_view field) {
    return core::testing::FieldText(Path(data::kClientTable), recno, field);
  }
  int64_t ClientCount() {
    auto t = table::Table::Open(Path(data::kClientTable));
    if (!t.ok()) return -1;
    const int64_t n = (*t)->RecCount();
    (void)(*t)->Close();
    return n;
  }
};

// A client row: first and last name, company, customer field.
inline Row Person(std::string first, std::string last, std::string company = "",
                  std::string udf = "") {
  return {{"FNAME", std::move(first)},
          {"LNAME", std::move(last)},
          {"COMPANY", std::move(company)},
          {"UDF", std::move(udf)}};
}

}  // namespace vantor::pos::testing

#endif  // VANTOR_POS_CUSTOMERS_CUSTOMERS_TESTING_H_
