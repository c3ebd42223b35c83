// What the stock procedures share: the screen they start on, the code
// entry with its item list, the exact look-up by code, the range check of
// a figure before it is stored, and the audit trail they print.
#ifndef VANTOR_STOCK_STOCK_COMMON_H_
#define VANTOR_STOCK_STOCK_COMMON_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"

namespace vantor::stock {

using core::App;
using value::Decimal;

// The question asked while the printer is not ready.
inline constexpr std::string_view kPrinterNotReady =
    "  Printer Not Ready - Do You Want To Try Again?";

// BOXLINE2 at row 3, column 1 and rows 4 to 21 cleared.
void StartScreen(App& app);

// A yes/no question: nullopt when it was left with Escape.
std::optional<bool> Ask(App& app, std::string_view question);

// Reads a product code (picture of twelve "!", F3 lists the items and
// pastes the chosen code) into `code`; the code without trailing blanks,
// "" on Escape or an empty entry.
std::string ReadCode(App& app, std::string_view procedure, std::string_view prompt,
                     std::string& code);

// A product code read and looked up in the current inventory.
struct CodeEntry {
  enum class Outcome {
    kFound,     // the item is the current record
    kNotFound,  // told so ("{before}{code}{after}"), or a search given up
    kEnd,       // Escape, an empty entry or an inventory that cannot be opened
  };
  Outcome outcome = Outcome::kEnd;
  std::string code;  // without trailing blanks
};
CodeEntry ReadAndFind(App& app, std::string_view procedure, std::string_view prompt,
                      std::string_view before, std::string_view after);

// Opens the current inventory in the selected work area with its three
// indexes, ALPHAINDX controlling, unless it is open so already (the item
// list of F3 may have reopened it in another order). False when the user
// gave up after a failure.
bool InventoryByCode(App& app);

// Whether `area` is open with its controlling index on PLU.
bool ByCode(const workarea::Area& area);

// Opens <code>INV in work area `n` (selecting it) with its three indexes,
// <code>ALPHA controlling; missing index files are built.
Status UseLocation(App& app, int n, std::string_view code);

// Whether `code` names a location the user may type: a valid code, a
// record of RETLOC.DBF, and its inventory there. An inventory without its
// location record is not a location.
bool KnownLocation(App& app, std::string_view code);

// Seeks `code` padded to the width of PLU in `area` (its controlling index
// on PLU): "12" never finds "123". Whether an item was found; it is then
// the current record.
Result<bool> SeekCode(workarea::Area& area, std::string_view code);

// Reads fields of the current record of an area; the first failure is
// kept and later reads give blanks or 0.
class Fields {
 public:
  explicit Fields(workarea::Area& area) : area_(area) {}
  std::string Text(std::string_view field);
  Decimal Number(std::string_view field);
  const Status& status() const { return status_; }

 private:
  workarea::Area& area_;
  Status status_;
};

// New values of numeric fields, checked against their fields before any
// is stored. When one does not fit, the message names it and nothing is
// stored: false.
using NumberChanges = std::vector<std::pair<std::string, Decimal>>;
bool FitsFields(App& app, const workarea::Area& area, const NumberChanges& changes);

// Puts the changes into the current record of `area` (no commit).
Status PutNumbers(workarea::Area& area, const NumberChanges& changes);

// Makes the changed current record of `area` safe on disk. For changes of
// figures no index is keyed on: the index files, marked dirty on disk
// since their first change, are written when the table is closed (or
// rebuilt on the next open after a crash), not at every item.
Status StoreFigures(workarea::Area& area);

// A number as the messages show it: two decimals, no leading blanks.
std::string Money(const Decimal& v);
// A date in the long form, in capitals ("MARCH  2, 2026").
std::string LongDate(App& app, const value::Date& date);

// The printed audit trail of one run: the heading goes out once, before
// the first line; each line is printed (console output off, printer on)
// when it is given. Finish ejects the page when a line was printed, output
// does not go to a text file and the printer is ready, and switches
// printer output off. A failure to print shows the error box; Default
// stops the printing for the rest of the run.
class AuditTrail {
 public:
  AuditTrail(App& app, bool on, std::vector<std::string> heading)
      : app_(app), on_(on), heading_(std::move(heading)) {}
  ~AuditTrail() { Finish(); }
  AuditTrail(const AuditTrail&) = delete;
  AuditTrail& operator=(const AuditTrail&) = delete;

  bool on() const { return on_; }
  void Print(std::string_view line);
  void Finish();
  // Printer output off without the eject.
  void EndWithoutEject();

 private:
  bool Send(std::string_view line);

  App& app_;
  bool on_;
  std::vector<std::string> heading_;
  bool printed_ = false;
  bool finished_ = false;
  bool eject_ = true;
};

// The heading every audit trail starts with: an empty line, the title, a
// rule of `width` "-", the column heads, the rule again.
std::vector<std::string> AuditHeading(std::string_view title,
                                      const std::vector<std::string>& heads, int width);

}  // namespace vantor::stock

#endif  // VANTOR_STOCK_STOCK_COMMON_H_
