// The name and company finders: a pick list of the clients in last-name
// or company order.
#include <string>

#include "data/files.h"
#include "platform/table/file_names.h"
#include "platform/value/text.h"
#include "pos/customers/customers.h"
#include "pos/fields.h"
#include "ui/message.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

// The client table reopened with `first` controlling and `second` open.
bool Reopen(App& app, std::string_view first, std::string_view second) {
  workarea::Area& area = app.areas().area(kClientArea);
  // Both indexes are opened, not just the controlling one, and their order in the list decides
  // which one controls.
  return app.RetryOrSkip("Opening the client table", [&] {
    return area.Use(ui::DataPath(app, data::kClientTable),
                    {ui::IndexFileFor(app, first), ui::IndexFileFor(app, second)});
  });
}

// Recognizes a client table by its tenth field, index 9, being PCODE. The count is tested first so
// that field(9) exists.
bool ClientLayout(const workarea::Area& area) {
  const table::Table& t = area.table();
  return t.FieldCount() >= 10 && table::EqualsIgnoringCase(t.field(9).name, "PCODE");
}

// Record numbers start at 1; a CLIENTREC of 0 means no client, and the area then stays where it
// is.
void BackTo(workarea::Area& area, int64_t recno) {
  if (recno > 0) (void)area.GoTo(recno);
}

}  // namespace

// True leaves the area on the chosen record, which the caller still has to load into pos. Any LKUP
// other than "BY COMPANY" lists by name.
bool LKUP2(App& app, Pos& pos) {
  const bool by_name = value::AllTrim(pos.LKUP) != "BY COMPANY";
  if (!Reopen(app, by_name ? "client1" : "client2", by_name ? "client2" : "client1"))
    return false;
  workarea::Area& area = app.areas().area(kClientArea);
  if (!ClientLayout(area)) {
    ui::MSG(app, "Not A Valid Client Data File.", " ", "Rename The Current CLIENT.DBF",
            "And A New One Will Be Created.");
    return false;
  }
  const std::string_view listed = by_name ? "LNAME" : "COMPANY";
  // Clients with a blank name or company would show as empty lines in the list. The filter has to
  // be removed again on each way out below.
  area.SetFilter([&area, listed]() -> Result<bool> {
    return !value::AllTrim(TextOf(area, listed)).empty();
  });
  (void)area.GoTop();
  if (area.RecCount() == 0 || area.Eof()) {
    area.SetFilter(table::Predicate{});
    BackTo(area, pos.CLIENTREC);
    ui::MSG(app, "F3 Was Pressed", " ", "No Names To Look Up", "At This Time");
    return false;
  }
  // The list expressions name client fields without an area, so the client area is selected while
  // picking and the former one afterwards.
  const int before = app.areas().current();
  (void)app.areas().Select(kClientArea);
  const ui::ListEnd end =
      ui::PickFromList(app, by_name ? "lname+' '+fname+'  '+addr" : "company+'  '+addr",
                       "", {.upper_first_only = true});
  (void)app.areas().Select(before);
  area.SetFilter(table::Predicate{});
  // A choice counts only when the area stands on a record; otherwise the client shown before is
  // made current again.
  const bool chosen = end == ui::ListEnd::kChosen && !area.Eof();
  if (chosen) {
    pos.CLIENTREC = area.RecNo();
  } else {
    BackTo(area, pos.CLIENTREC);
  }
  ui::CURSOFF(app);
  return chosen;
}

}  // namespace vantor::pos
