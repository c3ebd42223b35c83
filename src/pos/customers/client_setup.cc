// Setting up the client table for a sales run: deleted clients packed
// away, the last-name and company indexes built, the counter loaded.
#include "data/files.h"
#include "data/mkdbf.h"
#include "pos/customers/customers.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

// CLIENT.DBF packed and both its indexes built; the table is left closed.
Status PackAndIndexClients(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kClientTable)) return Status::Ok();
  workarea::Area& area = app.areas().area(kClientArea);
  VANTOR_RETURN_IF_ERROR(area.Use(where.Find(data::kClientTable)));
  Status s = area.Pack();
  const Status closed = area.Close();
  if (s.ok()) s = closed;
  if (s.ok()) {
    s = data::BuildIndexes(where, data::kClientTable,
                           data::IndexesKeptOn(data::kClientTable));
  }
  return s;
}

void SetUp(App& app, Pos& pos, std::string_view wait) {
  ui::PLSWAIT(app, true, wait);
  (void)app.areas().CloseAll();
  (void)app.RetryOrSkip("Setting up the client table",
                        [&] { return PackAndIndexClients(app); });
  pos.clients_set_up = true;
  LoadCustomerCounter(app, pos);
  ui::PLSWAIT(app, false);
}

bool IndexMissing(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  for (const data::IndexSpec& ix : data::IndexesKeptOn(data::kClientTable)) {
    if (!where.Exists(ix.file)) return true;
  }
  return false;
}

}  // namespace

void ClientSetUpAtRunStart(App& app, Pos& pos) {
  if (!pos.XCDATA && !IndexMissing(app)) return;
  SetUp(app, pos, " Setting Up For Client Database");
}

void CLSETUP(App& app, Pos& pos) {
  if (!pos.clients_set_up) {
    SetUp(app, pos, " Setting Up Client Database");
  } else {
    LoadCustomerCounter(app, pos);
  }
  (void)OpenRunTables(app, pos);
}

}  // namespace vantor::pos
