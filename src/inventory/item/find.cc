// Finding an item by the beginning of its name or code.
#include <string>

#include "inventory/item/item.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"

namespace vantor::inventory {
namespace {

// One way of finding: the index searched, the buffer variable read into
// and the texts.
struct FindBy {
  std::string index;
  std::string* entry;
  std::string_view name;
  std::string_view prompt;
  std::string_view check;
  bool App::*paste;
};

FindBy FindByOf(App& app, std::string_view by) {
  if (value::Upper(by) == "NAME") {
    return {app.NAMEINDX,
            &app.XPROD,
            "XPROD",
            "Enter The Item Name To Find (F3 For List) ",
            "Please Check The Name",
            &App::PASTENAME};
  }
  return {app.ALPHAINDX,
          &app.XPLU,
          "XPLU",
          "Enter The Item Code To Find (F3 For List) ",
          "Please Check The Code",
          &App::PASTECODE};
}

// What the user typed, trimmed; "" when the entry was left by Escape (or
// input ended). F3 there lists the items and pastes the chosen one.
std::string ReadEntry(App& app, const FindBy& f) {
  *f.entry = std::string(f.entry->size(), ' ');
  const bool infield = app.INFIELD;
  app.*f.paste = true;
  app.INFIELD = true;
  ui::ONE_READ(app, "GETRECORD",
               {{std::string(f.prompt), f.entry, std::string(f.name),
                 std::string(f.entry->size(), '!')}});
  app.PASTENAME = app.PASTECODE = false;
  app.INFIELD = infield;
  if (ui::Escaped(app)) return "";
  return value::AllTrim(*f.entry);
}

// The first record in the controlling order whose key begins with `entry`;
// 0 when there is none.
Result<int64_t> SeekPrefix(App& app, const std::string& entry) {
  workarea::Settings& settings = app.areas().settings();
  const workarea::Settings saved = settings;
  settings.exact = false;
  settings.soft_seek = false;
  workarea::Area& area = app.areas().Current();
  Result<bool> found = area.Seek(value::Value::Char(entry));
  settings = saved;
  if (!found.ok()) return found.status();
  return *found ? area.RecNo() : 0;
}

}  // namespace

int64_t GETRECORD(App& app, std::string_view by) {
  workarea::Area& area = app.areas().Current();
  const int64_t remembered = area.InUse() ? area.RecNo() : 0;
  const FindBy f = FindByOf(app, by);
  // The buffer holds the item on screen; the entry borrows one of its
  // variables (and F3 blanks both), so they are put back afterwards.
  const std::string prod = app.XPROD, plu = app.XPLU;
  int64_t result = remembered;
  app.FND = false;
  if (app.RetryOrSkip("Cannot open " + app.LISTFL,
                      [&] { return UseInventoryBy(app, f.index); })) {
    const std::string entry = ReadEntry(app, f);
    int64_t found = 0;
    if (!entry.empty() &&
        app.RetryOrSkip("Cannot search " + app.LISTFL,
                        App::Keeping(found, [&] { return SeekPrefix(app, entry); }))) {
      if (found > 0) {
        result = found;
        app.NEWAD = app.FND = true;
      } else {
        ui::MSG(app, entry + " Not Found", " ", f.check, "And Try Again");
      }
    }
  }
  app.XPROD = prod;
  app.XPLU = plu;
  app.RetryOrSkip("Cannot open " + app.LISTFL, [&] {
    Status s = UseInventoryInOrder(app);
    return s.ok() ? app.areas().Current().GoTo(result) : s;
  });
  return result;
}

std::optional<int64_t> FindByCodeOrName(App& app) {
  const bool by_code = ui::MSG_YN(app, "  Find By Code Or Name ?", " CODE ", " NAME ");
  if (ui::Escaped(app)) return std::nullopt;
  return GETRECORD(app, by_code ? "CODE" : "NAME");
}

}  // namespace vantor::inventory
