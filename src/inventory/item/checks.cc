/*
 * Decides whether an item code is still free and asks for another while it isn't. CodeIsFree loops
 * over CodeTaken, which pads the code as stored, switches to the code index, searches it and then
 * puts the area's order and record back. The two messages at the end tell the user why an item was
 * not saved.
 */
#include "inventory/item/checks.h"

#include <algorithm>
#include <filesystem>

#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::inventory {
namespace {

using value::Value;
using workarea::Area;

bool IsBlank(std::string_view s) { return value::TrimRight(s).empty(); }

// The number (from 1) of the open index file named `name`, 0 when none is.
int IndexNumber(const Area& area, std::string_view name) {
  // Index numbers start at 1, which leaves 0 free to mean that none matched. Only the file name
  // counts, without directory, extension or case.
  for (int n = 1; n <= area.IndexCount(); ++n) {
    const std::string stem = std::filesystem::path(area.IndexPath(n)).stem().string();
    if (value::Upper(stem) == value::Upper(name)) return n;
  }
  return 0;
}

// `code` padded (or cut) to the width of the inventory's PLU field.
std::string AsStored(const Area& area, std::string_view code) {
  const int field = area.table().FieldIndex("PLU");
  const size_t width =
      field < 0 ? code.size() : static_cast<size_t>(area.table().field(field).width);
  return value::PadRight(code.substr(0, std::min(code.size(), width)),
                         static_cast<int>(width));
}

// Walks all records with this key, since the first may be the item itself or a deleted one. If
// record 5 is `own` and the only holder of the code, the loop steps past it, meets another key and
// returns false.
Result<bool> Seek(Area& area, const std::string& code, int64_t own) {
  Result<bool> found = area.Seek(Value::Char(code));
  if (!found.ok()) return found.status();
  for (bool on = *found; on && !area.Eof() && area.KeyValue().text() == code;) {
    if (area.RecNo() != own && !area.Deleted()) return true;
    VANTOR_RETURN_IF_ERROR(area.Skip(1));
  }
  return false;
}

}  // namespace

Result<bool> CodeTaken(App& app, std::string_view code, int64_t own) {
  Area& area = app.areas().Current();
  const int alpha = IndexNumber(area, app.ALPHAINDX);
  if (alpha == 0) return Status::NotFound("the index " + app.ALPHAINDX + " is not open");
  const int order = area.order();
  const int64_t here = area.RecNo();
  VANTOR_RETURN_IF_ERROR(area.SetOrder(alpha));
  const Result<bool> taken = Seek(area, AsStored(area, code), own);
  // The order and record are restored before the search result is looked at, so a failed search
  // doesn't leave the area in the code order. The order goes back first, then the record.
  Status back = area.SetOrder(order);
  if (back.ok()) back = area.GoTo(here);
  if (!taken.ok()) return taken.status();
  VANTOR_RETURN_IF_ERROR(back);
  return *taken;
}

bool CodeIsFree(App& app, std::string* code, int64_t own, std::string_view procedure) {
  for (;;) {
    // Tested on each round, so an answer left blank also ends the questions.
    if (IsBlank(*code)) return true;
    bool taken = false;
    if (!app.RetryOrSkip("Cannot look the code up in " + app.LISTFL, [&] {
          const Result<bool> r = CodeTaken(app, *code, own);
          if (r.ok()) taken = *r;
          return r.status();
        })) {
      // A look-up given up on lets the code through, so true doesn't prove that the code is
      // unique.
      return true;
    }
    if (!taken) return true;
    {
      // The inner block limits the F1 binding to the question itself.
      const term::ScopedBinding no_help(app.keyboard(), term::key::kF1, nullptr);
      // The answer is read straight into `*code`, which the next round then checks.
      ui::ONE_READ(app, procedure,
                   {{std::string(kCodeTaken), code, "XPLU", "!!!!!!!!!!!!"}});
    }
    if (ui::Escaped(app)) {
      *code = std::string(code->size(), ' ');
      return false;
    }
  }
}

void SayNoNameOrPrice(App& app) {
  ui::MSG(app, "No Data In Item Name Or Price", "So The Item Was Not Saved.");
}

void SayNoValidCode(App& app) {
  ui::MSG(app, "No Valid Item Code Was Entered", "So The Item Was Not Saved.");
}

}  // namespace vantor::inventory
