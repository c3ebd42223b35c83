// The client functions of F2 and paging through the clients with PgUp and
// PgDn.
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/accounts.h"
#include "pos/customers/customers.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

namespace key = term::key;

// Access level the client's history, accounts and deletion need.
constexpr int kAccountsLevel = 2;

void Act(App& app, Pos& pos, std::string_view action, widgets::Form* form = nullptr) {
  app.ACTIONFL = std::string(action);
  CUSTOMER(app, pos, form);
}

workarea::Area& Clients(App& app) { return app.areas().area(kClientArea); }

void KeyBar(App& app, std::string_view text) {
  ui::SayIn(app, 24, 0, value::PadRight(" " + std::string(text), 80),
            app.CM ? "R/W" : "N/W");
}

// The client fields read as a form, F10 saving; with `notes` F9 opens the
// notes editor. True unless left with Escape.
bool ReadClient(App& app, Pos& pos, bool notes) {
  KeyBar(app, notes ? "F1Help   F9Notes   F10Save   ESCCancel"
                    : "F1Help   F10Save   ESCCancel");
  pos.NEWMENU = true;
  widgets::Form form;
  Act(app, pos, "GET", &form);
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  term::ScopedBinding f10(app.keyboard(), key::kF10, ui::KeyHandler(app, ui::CTRL_W));
  std::optional<term::ScopedBinding> f9;
  if (notes) {
    f9.emplace(
        app.keyboard(), key::kF9,
        [&app, &pos](std::string_view, int, std::string_view) { CLEDIT(app, pos); });
  }
  const widgets::FormResult r = form.Read(app.ui(), "CUSTOMER");
  app.ui().confirm = confirm;
  ui::CURSOFF(app);
  return r.key != key::kEscape && r.key != key::kEof;
}

// The client's codes applied to the sale and the points offered.
void ApplyCodes(App& app, Pos& pos) {
  SEEDISCOUN(app, pos);
  OfferPoints(app, pos);
}

// A new client record (PR true) made current; false when it cannot be
// added.
bool AppendClient(App& app) {
  workarea::Area& area = Clients(app);
  if (!area.InUse()) return false;
  return app.RetryOrSkip("Adding a client record", [&]() -> Status {
    VANTOR_RETURN_IF_ERROR(area.AppendBlank());
    return area.Put("PR", value::Value::Logical(true));
  });
}

// Numbered, stored and committed: the current record takes the client.
void StoreNewClient(App& app, Pos& pos) {
  (void)GiveCustomerNumber(app, pos);
  Act(app, pos, "REPLACE");
  ShowClient(app, pos);
  ApplyCodes(app, pos);
}

// The record of the client last loaded made current; false when there is
// none (then nothing may be written over another client).
bool GoToShownClient(App& app, const Pos& pos) {
  workarea::Area& area = Clients(app);
  if (!area.InUse() || pos.CLIENTREC <= 0 || pos.CLIENTREC > area.RecCount())
    return false;
  return area.GoTo(pos.CLIENTREC).ok() && !area.Eof();
}

void EditClient(App& app, Pos& pos) {
  const bool saved = ReadClient(app, pos, true);
  const bool there = GoToShownClient(app, pos);
  if (!saved) {
    if (there) Act(app, pos, "RETRIEVE");
    return;
  }
  // A client shown without a record of its own is added rather than
  // written over whatever record is current.
  if (!there && !AppendClient(app)) return;
  StoreNewClient(app, pos);
}

// The record with the client's first and last name, current when found.
bool FindSameName(App& app, const Pos& pos) {
  workarea::Area& area = Clients(app);
  const std::string last = value::TrimRight(pos.XLNAME);
  const std::string first = value::TrimRight(pos.XFNAME);
  if (!area.InUse() || (last.empty() && first.empty())) return false;
  if (!area.SetOrder(1).ok()) return false;
  auto found = area.Seek(value::Value::Char(last));
  if (!found.ok() || !*found) return false;
  for (; !area.Eof(); (void)area.Skip()) {
    if (value::TrimRight(TextOf(area, "LNAME")) != last) return false;
    if (value::TrimRight(TextOf(area, "FNAME")) == first) return true;
  }
  return false;
}

void AddClient(App& app, Pos& pos) {
  Act(app, pos, "INITIAL");
  const bool saved = ReadClient(app, pos, false);
  // Nothing typed is nothing to keep.
  if (!saved || (!ClientShown(pos) && value::AllTrim(pos.XADDR).empty())) {
    INITCLIENT(pos);
    Act(app, pos, "INITIAL");
    return;
  }
  if (FindSameName(app, pos)) {
    workarea::Area& area = Clients(app);
    ui::MSG(app,
            "Name : " + value::AllTrim(TextOf(area, "FNAME")) + " " +
                value::AllTrim(TextOf(area, "LNAME")),
            "Comp : " + value::AllTrim(TextOf(area, "COMPANY")),
            "Addr : " + value::AllTrim(TextOf(area, "ADDR")),
            "City : " + value::AllTrim(TextOf(area, "CITY")) + " " +
                value::AllTrim(TextOf(area, "PROV")) + " ",
            " ", "That Name Already Exists In The Client Database And",
            "The Record Will Be Retrieved. If You Want To Create",
            "A New Record For A Another Client With The Same Name",
            "You Must Use A Variation Of The Name.");
    Act(app, pos, "RETRIEVE");
    return;
  }
  if (!AppendClient(app)) return;
  StoreNewClient(app, pos);
}

void FindByNumber(App& app, Pos& pos) {
  std::string number(5, ' ');
  {
    term::ScopedBinding no_help(app.keyboard(), key::kF1, nullptr);
    ui::ONE_READ(app, "POS",
                 {{"Enter The Customer Number To Find:", &number, "XCUSTNO", "99999"}});
  }
  if (ui::Escaped(app) || value::AllTrim(number).empty()) return;
  ui::PLSWAIT(app, true, " Searching...", 14, 20, 16, 60);
  const bool found = FindByCustomerNumber(app, number);
  ui::PLSWAIT(app, false);
  if (found) {
    Act(app, pos, "RETRIEVE");
  } else {
    (void)GoToShownClient(app, pos);
    ui::MSG(app, value::AllTrim(number), "Not Found.");
  }
}

void Finder(App& app, Pos& pos, std::string_view by) {
  pos.LKUP = std::string(by);
  if (LKUP2(app, pos)) Act(app, pos, "RETRIEVE");
}

bool HigherAccess(App& app) {
  if (app.XPRV >= kAccountsLevel) return true;
  ui::MSG(app, "Sorry - You Must Have Higher ", "Access Priviledges To Do That.");
  return false;
}

void DeleteClient(App& app, Pos& pos) {
  workarea::Area& area = Clients(app);
  if (GoToShownClient(app, pos)) {
    (void)app.RetryOrSkip("Deleting the client record", [&]() -> Status {
      VANTOR_RETURN_IF_ERROR(area.Delete());
      return area.Commit();
    });
  }
  INITCLIENT(pos);
  if (area.InUse() && area.GoTop().ok() && !area.Eof()) pos.CLIENTREC = area.RecNo();
  Act(app, pos, "INITIAL");
  // The deleted client's codes no longer apply to the sale.
  SEEDISCOUN(app, pos);
}

std::string CustomerNumber(const Pos& pos) {
  const auto n = CustomerNumberOf(pos.XUDF);
  return n ? pos.XUDF.substr(0, 5) : "";
}

// The client's invoices ("GETACCOUNT") or quotes ("GETQUOTE") browsed; one
// left with F2 is copied into the sale.
void AccountsOfClient(App& app, Pos& pos, const char* cannot, std::string_view action) {
  const std::string number = CustomerNumber(pos);
  if (number.empty()) {
    ui::MSG(app, std::string("Sorry - Cannot Get ") + cannot,
            "Without A Customer Number.");
    return;
  }
  (void)INVOICE(app, pos, action, number);
}

}  // namespace

void ClientFunctions(App& app, Pos& pos) {
  const bool shown = ClientShown(pos);
  int choice = 0;
  if (!shown) {
    choice =
        ui::MENU_V(app, "\xB4 SELECT \xC3", " Add A New Client ", " Name Finder      ",
                   " Company Finder   ", " Find By Cust No  ", " Return To POS    ");
    if (choice == 5) choice = 12;
    if (choice >= 1) ++choice;  // as the same entry of the long menu
  } else {
    choice =
        ui::MENU_V(app, "\xB4 SELECT \xC3", " Edit This Client   ",
                   " Add A New Client   ", " Name Finder        ", " Company Finder     ",
                   " Find By Cust No    ", " View Sales History ", " Show Receivables   ",
                   " Make A Payment     ", " Quotes On File     ", " Print Record       ",
                   " Delete Record      ", " Return To POS      ");
  }
  ui::CURSOFF(app);
  if (choice == 0 || ui::Escaped(app)) return;
  if (choice >= 6 && choice <= 11 && !shown) {
    ui::MSG(app, "No Client Name Or Company Is Selected");
    return;
  }
  switch (choice) {
    case 1:
      EditClient(app, pos);
      break;
    case 2:
      AddClient(app, pos);
      break;
    case 3:
      Finder(app, pos, "BY NAME");
      break;
    case 4:
      Finder(app, pos, "BY COMPANY");
      break;
    case 5:
      FindByNumber(app, pos);
      break;
    case 6:
      if (HigherAccess(app)) CLEDIT(app, pos);
      break;
    case 7:
      if (HigherAccess(app)) AccountsOfClient(app, pos, "Receivables", "GETACCOUNT");
      break;
    case 8:
      if (HigherAccess(app)) invoices::INVPAYMENT(app, pos, "");
      break;
    case 9:
      if (HigherAccess(app)) AccountsOfClient(app, pos, "Price Quotes", "GETQUOTE");
      break;
    case 10:
      PrintClientRecord(app, pos);
      break;
    case 11:
      if (HigherAccess(app)) DeleteClient(app, pos);
      break;
    default:
      break;
  }
}

void PageClients(App& app, Pos& pos, bool forward) {
  workarea::Area& area = Clients(app);
  if (!area.InUse()) return;
  (void)app.RetryOrSkip("Reading the client table",
                        [&] { return area.Skip(forward ? 1 : -1); });
  if (area.Bof()) (void)area.GoTop();
  Act(app, pos, "RETRIEVE");
}

bool FindByCustomerNumber(App& app, std::string_view number) {
  const std::string wanted = value::AllTrim(number);
  workarea::Area& area = Clients(app);
  if (wanted.empty() || !area.InUse()) return false;
  // The records are read in file order, which is much quicker than a walk
  // through the index; the first match in the table's order is taken.
  const bool hide_deleted = !app.areas().settings().show_deleted;
  table::Table& t = area.table();
  const int64_t at = area.RecNo();
  std::vector<int64_t> matches;
  for (int64_t r = 1; r <= t.RecCount(); ++r) {
    if (!t.GoTo(r).ok()) break;
    if (hide_deleted && t.Deleted()) continue;
    auto v = t.Get("UDF");
    if (v.ok() && v->IsText() && v->text().starts_with(wanted)) matches.push_back(r);
  }
  if (matches.empty()) {
    (void)area.GoTo(at);
    return false;
  }
  int64_t best = matches.front();
  if (area.order() != 0 && matches.size() > 1) {
    std::string best_key;
    for (int64_t m : matches) {
      if (!area.GoTo(m).ok()) continue;
      const value::Value k = area.KeyValue();
      const std::string key = k.IsText() ? k.text() : "";
      if (m == matches.front() || key < best_key) {
        best = m;
        best_key = key;
      }
    }
  }
  return area.GoTo(best).ok() && !area.Eof();
}

}  // namespace vantor::pos
