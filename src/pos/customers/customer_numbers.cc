// Customer numbers given on the customer screen (the rules beneath are in
// data/customer_numbers.h): the counter loaded once and saved with every
// number given.
#include "data/customer_numbers.h"

#include <memory>
#include <string>

#include "data/files.h"
#include "platform/table/file_names.h"
#include "pos/accounts.h"
#include "pos/customers/customers.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

// The highest number of CLIENT.DBF, read through the client area when a
// run holds the table open there.
int64_t HighestOfShop(App& app) {
  workarea::Area& area = app.areas().area(kClientArea);
  if (area.InUse() && table::EqualsIgnoringCase(table::BaseName(area.table().path()),
                                                data::kClientTable)) {
    const int64_t at = area.RecNo();
    const int64_t highest = data::HighestCustomerNumberIn(area.table());
    (void)area.GoTo(at);
    return highest;
  }
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kClientTable)) return 0;
  return HighestCustomerNumber(where.Find(data::kClientTable));
}

}  // namespace

void LoadCustomerCounter(App& app, Pos& pos) {
  const std::optional<int64_t> saved = RestoreCustomerCounter(app);
  const int64_t highest = HighestOfShop(app);
  pos.NEWCUSTNO = data::NextCustomerNumber(saved, highest);
  if (!saved) {
    (void)app.RetryOrSkip("Cannot write custno.mem",
                          [&] { return SaveCustomerCounter(app, pos.NEWCUSTNO); });
  }
}

bool GiveCustomerNumber(App& app, Pos& pos) {
  if (!NeedsCustomerNumber(pos.XUDF)) return true;
  if (pos.NEWCUSTNO == 0) LoadCustomerCounter(app, pos);
  if (pos.NEWCUSTNO > data::kLastCustomerNumber) {
    ui::MSG(app, "All Customer Numbers Up To 99999 Are In Use.",
            "This Client Is Kept Without A Number.");
    return false;
  }
  pos.XUDF = NumberedField(pos.NEWCUSTNO, pos.XUDF);
  if (app.CM) {
    ui::SayIn(app, 6, 49, pos.XUDF, "W+/B");
  } else {
    ui::Say(app, 6, 49, pos.XUDF);
  }
  (void)app.RetryOrSkip("Cannot write custno.mem",
                        [&] { return SaveCustomerCounter(app, pos.NEWCUSTNO); });
  ++pos.NEWCUSTNO;
  return true;
}

}  // namespace vantor::pos
