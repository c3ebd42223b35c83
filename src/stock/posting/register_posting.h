// Posting a register file's sales into a location's inventory as one unit:
// the sales go into a copy of the inventory, the copy replaces the
// inventory by rename, and the file gets its read stamp. A marker synced
// before the rename names the file and its stamp; a crash after the rename
// leaves the marker, and the next start stamps the file (a crash before
// it leaves the inventory as it was and the file unread).
#ifndef VANTOR_STOCK_POSTING_REGISTER_POSTING_H_
#define VANTOR_STOCK_POSTING_REGISTER_POSTING_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "stock/posting/register_file.h"

namespace vantor::stock {

// The marker's name in the data directory.
inline constexpr char kPostingMarker[] = "PLUPOST.MRK";

// One line of the sales report (ZREPORT.DBF).
struct ReportRow {
  std::string raw, plu;
  value::Decimal price, quantity, total;
  std::string dept, prod, size;
};

struct PostingRun {
  std::string data_dir;
  std::string inventory;             // path of <loc>INV.DBF
  std::vector<std::string> indexes;  // its index files, rebuilt after a crash
  std::string register_path;
  RegisterFile file;
  std::string stamp;  // today, short form
  value::Date today, sales_date;
  int week = 0;
  // Testing: called after `n` sales were posted into the copy; an error
  // stops the run there as a crash would.
  std::function<Status(int64_t n)> after_sale;
  // Testing: called once the copy has replaced the inventory, before the
  // file is stamped.
  std::function<Status()> after_rename;
};

struct PostingOutcome {
  std::vector<ReportRow> rows;       // file order, blank codes included
  value::Decimal cost;               // cost of goods sold of this run
  std::vector<std::string> printed;  // the exception notices, line by line
  bool negative = false;             // an on-hand-below-zero notice was printed
};

// The rows of a register file's lines: the code, amount, quantity and
// price of each data line; blank and 0 for the others.
std::vector<ReportRow> ScanSales(const RegisterFile& file);

// Posts `rows` (ScanSales) as the run says. The inventory is closed.
Result<PostingOutcome> PostSales(const PostingRun& run, std::vector<ReportRow> rows);

// The marker's text for a run: the file, how it was read, its stamp and
// the inventory's index files.
std::string PostingMarker(const PostingRun& run);

// Finishes a posting that a crash cut off, after the interrupted swaps
// were finished: the stamp is written when the inventory was replaced and
// the inventory's indexes removed (they are built again when it is
// opened); the copy is removed when it was not, and when a run was
// stopped before its marker was written. Sets *message ("" when
// there was nothing to do).
Status FinishInterruptedPosting(const std::string& data_dir, std::string* message);

}  // namespace vantor::stock

#endif  // VANTOR_STOCK_POSTING_REGISTER_POSTING_H_
