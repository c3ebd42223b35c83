// Making a location (NEWLOC) and copying another location's product line
// into it.
#include <memory>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "data/location_table.h"
#include "data/mkdbf.h"
#include "locations/location_pick.h"
#include "locations/locations.h"
#include "platform/table/table.h"
#include "platform/table/transfer.h"
#include "platform/term/grid.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "utilities/indexes.h"

namespace vantor::locations {
namespace {

using table::Table;
using value::Value;

const std::vector<PanelLine> kCopyFromPanel = {
    {9, "COPY FROM LOCATION"},  {11, "To Select The"},     {12, "Source Location"},
    {13, "Move The Highlight"}, {14, "With The UP And"},   {15, "DOWN ARROW Keys"},
    {16, "Then Press ENTER"},   {17, "Or ESCAPE To Quit"},
};

// The fields of a copied item that start again from nothing: stock,
// orders and shipments with their dates, the sales of this year and last
// (by month, by price slot, by week) and the print mark.
struct Reset {
  std::vector<std::string> zero;   // numbers set to 0
  std::vector<std::string> blank;  // dates made blank
};

const Reset& CopyReset() {
  static const Reset* reset = [] {
    auto* r = new Reset{{"ONHAND", "ONORDER", "BKORDER", "RECVD", "YTDTOTAL", "YTDGROSS"},
                        {"LASTUPD", "ORDATE", "LASTSHIP", "BKRECV"}};
    for (const char* month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG",
                              "SEP", "OCT", "NOV", "DEC"}) {
      r->zero.push_back(std::string(month) + "ACT");
      r->zero.push_back(std::string(month) + "LST");
    }
    for (int slot = 1; slot <= 7; ++slot) {
      r->zero.push_back("YTD" + std::to_string(slot));
      r->zero.push_back("PRICE" + std::to_string(slot));
    }
    for (int week = 1; week <= 53; ++week) r->zero.push_back("WK" + std::to_string(week));
    return r;
  }();
  return *reset;
}

Status ResetRecord(Table& t) {
  const Reset& reset = CopyReset();
  const Value zero = Value::Number(value::Decimal(0));
  for (const std::string& f : reset.zero) VANTOR_RETURN_IF_ERROR(t.Put(f, zero));
  for (const std::string& f : reset.blank)
    VANTOR_RETURN_IF_ERROR(t.Put(f, Value::FromDate(value::Date())));
  return t.Put("PRTFLAG", Value::Logical(false));
}

// Reads the new code; "" when nothing usable was typed (or Escape).
std::string ReadCode(App& app) {
  std::string aloc = "   ";
  app.INFIELD = true;
  app.ui().confirm = true;
  ui::ONE_READ(app, "NEWLOC",
               {{"New Location Code (F1 For Help) ", &aloc, "ALOC", "!!!"}});
  app.ui().confirm = false;
  ui::CURSOFF(app);
  app.INFIELD = false;
  ui::C1(app);
  app.grid().Fill(0, 0, 0, term::kCols - 1, ' ', app.colour().standard());
  return value::Upper(aloc);
}

// What setting up a code makes.
enum class Setup {
  kNothing,   // the code is refused (or not confirmed)
  kNew,       // a new location: its record and its inventory
  kInventory  // a listed location without its inventory file: the inventory
};

// What setting up `aloc` makes; says why nothing when nothing.
Setup AcceptCode(App& app, const std::string& aloc) {
  if (value::TrimRight(aloc).size() < 3) return Setup::kNothing;
  if (!data::ValidNewCode(aloc)) {
    ui::MSG(app, 10, "Invalid Location Code");
    return Setup::kNothing;
  }
  bool listed = false;
  if (!app.RetryOrSkip("Cannot read the location table RETLOC.DBF", [&] {
        Result<bool> r = data::LocationListed(ui::WhereOf(app), aloc);
        if (r.ok()) listed = *r;
        return r.status();
      })) {
    return Setup::kNothing;
  }
  if (listed && data::InventoryExists(app.data_dir(), aloc)) {
    ui::BEEP(app);
    ui::MSG(app, aloc + " ALREADY EXISTS");
    return Setup::kNothing;
  }
  if (!ui::MSG_YN(app, "  The New Location Code Is " + aloc + " - Is This Correct ?"))
    return Setup::kNothing;
  return listed ? Setup::kInventory : Setup::kNew;
}

// The location's record (unless it is listed already) and its empty
// inventory. Returns the record count of the location table afterwards, 0
// when the user gave up.
int64_t CreateLocation(App& app, const std::string& aloc, Setup setup) {
  const data::DataDir where = ui::WhereOf(app);
  int64_t count = 0;
  if (!app.RetryOrSkip("Cannot add " + aloc + " to RETLOC.DBF", [&] {
        Result<int64_t> n = setup == Setup::kNew ? data::AppendLocation(where, aloc)
                                                 : data::LocationCount(where);
        if (n.ok()) count = *n;
        return n.status();
      })) {
    return 0;
  }
  if (!app.RetryOrSkip("Cannot create the inventory " + aloc + "INV", [&] {
        return data::MKDBF(where, data::Layout::kInv, aloc + "INV");
      })) {
    if (setup == Setup::kNew) (void)data::RemoveLocation(where, count);
    return 0;
  }
  app.grid().Fill(4, 0, 20, term::kCols - 1, ' ', app.colour().standard());
  return count;
}

bool OfferCopy(App& app, const std::string& aloc) {
  const std::string first =
      "If " + aloc + " it will be carrying the same product line as a location you";
  const std::string box = ShowPanel(
      app, 5, 2, 12, 77, 4,
      {{7, first.c_str()},
       {8, "have already set up you do not have to type all the inventory data"},
       {9, "again. It can be copied to the new location files. The data copied"},
       {10, "includes product name, code, dept., size, wholesale cost,"},
       {11, "unit price, product notes and sales projections."}});
  const bool yes = ui::MSG_YN(
      app, "  Do You Want To Copy The Product Line From Another Location ?", 17, 8);
  ui::UNBOX(app, box);
  return yes;
}

// The copy of a chosen location's product line. False when the setup was
// abandoned (a new record is then removed again).
bool CopyFromChosen(App& app, const std::string& aloc, int64_t count, Setup setup) {
  const std::string box = ShowPanel(app, 7, 5, 18, 26, 7, kCopyFromPanel);
  const std::optional<PickedLocation> source =
      PickLocation(app, {.first = int64_t{1}, .last = count});
  ui::UNBOX(app, box);
  ui::C1(app);
  const data::DataDir where = ui::WhereOf(app);
  if (!source || !data::InventoryExists(app.data_dir(), source->code)) {
    ui::MSG(app, "Invalid File Selection", " ", "New Location Setup", "Was Abandoned");
    if (setup != Setup::kNew) return false;
    app.RetryOrSkip("Cannot remove " + aloc + " from RETLOC.DBF", [&] {
      Result<int64_t> n = data::LocationCount(where);
      if (!n.ok()) return n.status();
      return data::RemoveLocation(where, *n);
    });
    return false;
  }
  ui::PLSWAIT(app, true, " Creating New Location");
  app.RetryOrSkip("Cannot copy the product line of " + source->code,
                  [&] { return CopyProductLine(where, source->code, aloc); });
  ui::PLSWAIT(app, false);
  return true;
}

}  // namespace

Status CopyProductLine(const data::DataDir& where, std::string_view from,
                       std::string_view to) {
  if (value::Upper(from) == value::Upper(to)) return Status::Ok();
  auto dest = Table::Open(where.Find(std::string(to) + "INV.DBF"), where.open_options());
  if (!dest.ok()) return dest.status();
  table::OpenOptions read = where.open_options();
  read.read_only = true;
  auto source = Table::Open(where.Find(std::string(from) + "INV.DBF"), read);
  if (!source.ok()) return source.status();
  const int64_t first = (*dest)->RecCount() + 1;
  Result<int64_t> appended = table::AppendFromTable(**dest, **source);
  Status s = appended.status();
  (void)(*source)->Close();
  for (int64_t r = first; s.ok() && r <= (*dest)->RecCount(); ++r) {
    s = (*dest)->GoTo(r);
    if (s.ok()) s = ResetRecord(**dest);
  }
  const Status closed = (*dest)->Close();
  return s.ok() ? closed : s;
}

bool NEWLOC(App& app) {
  const std::string aloc = ReadCode(app);
  const Setup setup = AcceptCode(app, aloc);
  if (setup == Setup::kNothing) return false;
  const int64_t count = CreateLocation(app, aloc, setup);
  if (count == 0) return false;
  if (OfferCopy(app, aloc) && !CopyFromChosen(app, aloc, count, setup)) return false;
  MakeCurrent(app, aloc);
  // The order in force now lives in INDXFL as an index name; a later
  // location change asks for the order instead of reading a saved word.
  app.STARTUP = false;
  utilities::RE_INDEX(app);
  ui::MSG(app, app.XLOC + " Is Now The Active Location");
  return true;
}

}  // namespace vantor::locations
