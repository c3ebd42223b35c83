/*
 * Posts scanned sales into a copy of the inventory and then puts the copy in the table's place, so
 * a stop while posting leaves the inventory as it was. ScanSales makes the rows; PostSales finds
 * each code's record and hands the row to PostFound or PostNew, which check that the figures fit
 * before they write. The order is copy, marker, swap, stamp, marker removed.
 * FinishInterruptedPosting judges by the copy and the marker after a stop and undoes or completes
 * the work, so both sides must agree on file names and marker layout.
 */
#include "stock/posting/register_posting.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include "core/sale_booking.h"
#include "platform/table/dbf_format.h"
#include "platform/table/file_names.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::stock {

using value::Decimal;
using value::Value;
namespace fs = std::filesystem;

namespace {

constexpr char kCopy[] = "PLUPOST";

std::string Join(const std::string& dir, std::string_view name) {
  return (fs::path(dir) / std::string(name)).string();
}

Status SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return Status::IOError("Cannot open " + path);
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok ? Status::Ok() : Status::IOError("Cannot sync " + path);
}

Status CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return Status::IOError("Cannot copy " + from + ": " + ec.message());
  return SyncFile(to);
}

// The inner block closes the stream, so its buffer has been passed to the file before SyncFile
// opens it.
Status WriteSynced(const std::string& path, const std::string& text) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return Status::IOError("Cannot write " + path);
  }
  return SyncFile(path);
}

// Reads the fields of the current record; the first failure is kept.
struct Reader {
  // Callers read all the fields they need and test status once before using any value, since a
  // failed read yields 0 or an empty text. A field of another type gives the same without a
  // failure.
  table::Table& t;
  Status status;
  Decimal Number(std::string_view name) {
    Result<Value> v = t.Get(name);
    if (!v.ok()) {
      if (status.ok()) status = v.status();
      return Decimal();
    }
    return v->type() == value::Type::kNumeric ? v->number() : Decimal();
  }
  std::string Text(std::string_view name) {
    Result<Value> v = t.Get(name);
    if (!v.ok()) {
      if (status.ok()) status = v.status();
      return "";
    }
    return v->IsText() ? v->text() : "";
  }
};

// A field the table does not have counts as one that does not fit.
bool Fits(const table::Table& t, std::string_view name, const Decimal& v) {
  const int i = t.FieldIndex(name);
  return i >= 0 && table::FormatNumber(t.field(i), v).ok();
}

using Changes = std::vector<std::pair<std::string, Decimal>>;

// The first change whose value does not fit its field, as the notice
// names it ("YTDGROSS WOULD BECOME 12345678.00"); "" when all fit.
std::string Misfit(const table::Table& t, const Changes& changes) {
  for (const auto& [name, v] : changes) {
    if (!Fits(t, name, v)) return name + " WOULD BECOME " + v.ToFixed(2);
  }
  return "";
}

Status PutAll(table::Table& t, const Changes& changes) {
  for (const auto& [name, v] : changes)
    VANTOR_RETURN_IF_ERROR(t.Put(name, Value::Number(v)));
  return Status::Ok();
}

// The notice of a sale that is not posted because a figure would not fit.
void NotPosted(PostingOutcome& out, const ReportRow& row, const std::string& misfit) {
  out.printed.push_back("CODE " + value::TrimRight(row.plu) +
                        " WAS NOT POSTED: " + misfit + ", WHICH DOES NOT FIT");
  out.printed.push_back("");
}

// Posts one sale into the current record of an existing item. A sale that
// would take a figure past its field is not posted (and says so), except
// that an on hand which would not fit is left as it was.
Status PostFound(table::Table& t, const PostingRun& run, ReportRow& row,
                 PostingOutcome& out) {
  Reader r{t, {}};
  core::PriceLevels levels;
  for (int i = 0; i < core::PriceLevels::kLevels; ++i) {
    levels.price[i] = r.Number(core::PriceField(i));
    levels.units[i] = r.Number(core::UnitsField(i));
  }
  const Decimal onhand = r.Number("ONHAND"), adjcost = r.Number("ADJCOST");
  const std::string weekly = core::WeekField(run.week);
  const std::string monthly = core::MonthField(run.week, run.sales_date);
  const Decimal week_units = r.Number(weekly), month_units = r.Number(monthly);
  row.prod = r.Text("PROD");
  row.size = r.Text("SIZE");
  row.dept = r.Text("CLASS");
  if (!r.status.ok()) return r.status;
  // For the hammer with 4 units at 5.00, a sale of 2 at 6.00 opens level 2, and a later return of
  // 1 at 5.00 brings level 1 down to 3.
  core::BookSale(levels, row.price, row.quantity, core::FullLevels::kReplaceLast);
  levels.ClearUnused();
  Changes changes;
  for (int i = 0; i < core::PriceLevels::kLevels; ++i) {
    changes.emplace_back(core::PriceField(i), levels.price[i]);
    changes.emplace_back(core::UnitsField(i), levels.units[i]);
  }
  // Both totals are worked out anew from the levels, not added to the stored ones: 3 units at 5.00
  // and 2 at 6.00 give 5 and 27.00.
  changes.emplace_back("YTDTOTAL", levels.TotalUnits());
  changes.emplace_back("YTDGROSS", levels.Gross());
  changes.emplace_back(weekly, week_units + row.quantity);
  changes.emplace_back(monthly, month_units + row.quantity);
  // Ok is returned so that the rest of the file is still posted.
  if (const std::string misfit = Misfit(t, changes); !misfit.empty()) {
    NotPosted(out, row, misfit);
    return Status::Ok();
  }
  // Comes after the fit check, so a refused sale adds no cost. Returns add none either: 2 hammers
  // at 1.50 add 3.00, and the one taken back changes nothing.
  if (row.quantity > 0) out.cost = out.cost + row.quantity * adjcost;
  VANTOR_RETURN_IF_ERROR(PutAll(t, changes));
  // Holds what the record will hold: the old on hand if the new one does not fit. The test for
  // less than zero uses it, not the refused figure.
  Decimal stored = onhand;
  const Decimal left = onhand - row.quantity;
  if (Fits(t, "ONHAND", left)) {
    VANTOR_RETURN_IF_ERROR(t.Put("ONHAND", Value::Number(left)));
    stored = left;
  } else {
    out.printed.push_back("CODE " + value::TrimRight(row.plu) + " ON HAND WOULD BECOME " +
                          left.ToFixed(2) + " WHICH DOES NOT FIT - NOT CHANGED");
    out.printed.push_back("");
  }
  if (stored < 0) {
    out.printed.push_back("CODE " + value::TrimRight(row.plu) +
                          " HAS ON HAND LESS THAN ZERO: " + value::STR(stored, 8, 2));
    out.printed.push_back("");
    out.negative = true;
  }
  return t.Put("LASTUPD", Value::FromDate(run.today));
}

// Appends a new item for a code the inventory does not hold.
Status PostNew(table::Table& t, const PostingRun& run, const ReportRow& row,
               PostingOutcome& out, bool* appended) {
  *appended = false;
  // 3 units of an unknown code at 1.00 give -3 on hand, 3 in the first level and in the week and
  // month, and a gross of 3.00.
  const Changes changes = {
      {"YTD1", row.quantity},
      {"PRICE1", row.price},
      {"UNITPRICE", row.price},
      {"ONHAND", -row.quantity},
      {"YTDTOTAL", row.quantity},
      {"YTDGROSS", row.price * row.quantity},
      {core::WeekField(run.week), row.quantity},
      {core::MonthField(run.week, run.sales_date, true), row.quantity},
  };
  // Checked before AppendBlank, so a refused sale leaves no empty record behind.
  if (const std::string misfit = Misfit(t, changes); !misfit.empty()) {
    NotPosted(out, row, misfit);
    return Status::Ok();
  }
  VANTOR_RETURN_IF_ERROR(t.AppendBlank());
  VANTOR_RETURN_IF_ERROR(t.Put("PLU", Value::Char(row.plu)));
  VANTOR_RETURN_IF_ERROR(PutAll(t, changes));
  VANTOR_RETURN_IF_ERROR(t.Put("LASTUPD", Value::FromDate(run.sales_date)));
  *appended = true;
  const std::string code = value::TrimRight(row.plu);
  out.printed.push_back("CODE NUMBER " + code + " WAS FOUND IN THE SALES REPORT BUT NOT");
  out.printed.push_back("IN THE INVENTORY FILE. A NEW PRODUCT RECORD WAS CREATED FOR IT");
  out.printed.push_back("BUT YOU MUST COMPLETE THE PRODUCT INFORMATION.");
  out.printed.push_back("");
  return Status::Ok();
}

std::string MemoOf(const std::string& table_path) {
  return table::MemoFileName(table::Env::Default(), table_path);
}

}  // namespace

// Each kept line gives a row, even one that is no sale: a subtotal or an earlier stamp has just
// its raw text and an empty code.
std::vector<ReportRow> ScanSales(const RegisterFile& file) {
  std::vector<ReportRow> rows;
  rows.reserve(file.lines.size());
  for (const std::string& line : file.lines) {
    ReportRow row;
    row.raw = line.substr(0, 50);
    if (const std::optional<RegisterSale> sale = ParseRegisterLine(line)) {
      row.plu = value::PadRight(sale->code, 12);
      row.total = sale->amount;
      row.quantity = sale->quantity;
      row.price = sale->price;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Takes the rows over and returns them in the outcome with product details added. An error before
// the swap leaves the inventory alone but may leave the copy behind, which the next run
// overwrites.
Result<PostingOutcome> PostSales(const PostingRun& run, std::vector<ReportRow> rows) {
  const std::string copy = Join(run.data_dir, std::string(kCopy) + ".DBF");
  const std::string memo = MemoOf(run.inventory);
  const bool has_memo = fs::exists(memo);
  const std::string copy_memo = Join(run.data_dir, std::string(kCopy) + ".DBT");
  VANTOR_RETURN_IF_ERROR(CopyFile(run.inventory, copy));
  if (has_memo) VANTOR_RETURN_IF_ERROR(CopyFile(memo, copy_memo));
  PostingOutcome out;
  {
    Result<std::unique_ptr<table::Table>> opened = table::Table::Open(copy);
    if (!opened.ok()) return opened.status();
    std::unique_ptr<table::Table> t = std::move(*opened);
    std::unordered_map<std::string, int64_t> by_code;
    const int plu = t->FieldIndex("PLU");
    if (plu < 0) return Status::InvalidArgument(run.inventory + " has no field PLU");
    VANTOR_RETURN_IF_ERROR(
        t->ScanRecords(1, t->RecCount(), [&](int64_t recno, std::string_view bytes) {
          // An asterisk in the first byte marks a deleted record in a DBF file; such items are not
          // posted to.
          if (!bytes.empty() && bytes[0] == '*') return Status::Ok();
          Result<Value> v = t->GetFrom(bytes, recno, plu);
          // emplace keeps an entry that is there already, so of two records with one code the
          // first gets the sales.
          if (v.ok() && v->IsText()) by_code.emplace(value::TrimRight(v->text()), recno);
          return Status::Ok();
        }));
    int64_t n = 0;
    for (ReportRow& row : rows) {
      const std::string code = value::TrimRight(row.plu);
      if (code.empty()) continue;
      const auto it = by_code.find(code);
      if (it != by_code.end()) {
        VANTOR_RETURN_IF_ERROR(t->GoTo(it->second));
        VANTOR_RETURN_IF_ERROR(PostFound(*t, run, row, out));
      } else {
        bool appended = false;
        VANTOR_RETURN_IF_ERROR(PostNew(*t, run, row, out, &appended));
        // Without this a second line with the same new code would append a second record.
        if (appended) by_code.emplace(code, t->RecNo());
      }
      ++n;
      if (run.after_sale) VANTOR_RETURN_IF_ERROR(run.after_sale(n));
    }
    // Closed before the swap, so no change is still pending in the copy when it becomes the
    // inventory.
    VANTOR_RETURN_IF_ERROR(t->Close());
  }
  const std::string marker_path = Join(run.data_dir, kPostingMarker);
  // Written before the swap: from here a stop can be told from one during the posting into the
  // copy, which leaves no marker.
  VANTOR_RETURN_IF_ERROR(WriteSynced(marker_path, PostingMarker(run)));
  std::vector<table::SwapStep> steps = {{copy, run.inventory}};
  if (has_memo) steps.push_back({copy_memo, memo});
  VANTOR_RETURN_IF_ERROR(
      table::Swap(table::Env::Default(), table::SwapMarkerPath(run.inventory), steps));
  if (run.after_rename) VANTOR_RETURN_IF_ERROR(run.after_rename());
  // Comes after the swap, so a stamp is not written for sales that have not reached the inventory.
  VANTOR_RETURN_IF_ERROR(AppendStamp(run.register_path, run.file, run.stamp));
  std::error_code ec;
  fs::remove(marker_path, ec);
  out.rows = std::move(rows);
  return out;
}

// FinishInterruptedPosting reads these lines back in the same order. A CR LF file of 214 bytes
// that ended in a line break and 0x1A has 214 CRLF 1 1 as its second line.
std::string PostingMarker(const PostingRun& run) {
  std::ostringstream marker;
  marker << run.register_path << '\n'
         << run.file.size << ' ' << (run.file.line_end == "\n" ? "LF" : "CRLF") << ' '
         << run.file.end_byte << ' ' << run.file.ends_with_break << '\n'
         << run.stamp << '\n';
  for (const std::string& index : run.indexes) marker << index << '\n';
  return marker.str();
}

// Three states are told apart: no marker, marker with copy, marker without copy. The message stays
// empty in the first.
Status FinishInterruptedPosting(const std::string& data_dir, std::string* message) {
  message->clear();
  const std::string marker_path = Join(data_dir, kPostingMarker);
  std::ifstream in(marker_path);
  std::error_code ec;
  if (!in) {
    // Stopped while posting into the copy: the copy is all there is.
    for (const char* ext : {".DBF", ".DBT"})
      fs::remove(Join(data_dir, std::string(kCopy) + ext), ec);
    return Status::Ok();
  }
  std::string path, how, stamp, index;
  std::getline(in, path);
  std::getline(in, how);
  std::getline(in, stamp);
  RegisterFile file;
  {
    std::istringstream fields(how);
    std::string ends;
    // The line end is stored as a word, since the characters themselves would break up the
    // marker's lines.
    fields >> file.size >> ends >> file.end_byte >> file.ends_with_break;
    file.line_end = ends == "LF" ? "\n" : "\r\n";
  }
  std::vector<std::string> indexes;
  while (std::getline(in, index))
    if (!index.empty()) indexes.push_back(index);
  in.close();
  const std::string copy = Join(data_dir, std::string(kCopy) + ".DBF");
  if (fs::exists(copy)) {
    // The rename never started: nothing was posted.
    fs::remove(copy, ec);
    *message = "An interrupted posting of " + path + " was undone";
  } else {
    // Gives the same file if the stamp was already written. If it fails, the marker stays and the
    // next call tries again.
    VANTOR_RETURN_IF_ERROR(AppendStamp(path, file, stamp));
    // The old indexes describe the table as it was before the posting, so they are removed.
    for (const std::string& i : indexes) fs::remove(i, ec);
    *message = "An interrupted posting of " + path + " was completed";
  }
  fs::remove(Join(data_dir, std::string(kCopy) + ".DBT"), ec);
  fs::remove(marker_path, ec);
  return Status::Ok();
}

}  // namespace vantor::stock
