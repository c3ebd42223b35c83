/*
 * Shows one of two settings forms for the current location record and stores what was typed. A
 * list of items drives the work: the fields are copied into Values, each value is tied to a form
 * field, and after the form is read the same list writes them back. The shared settings are then
 * copied from that record into all records. The caller must pass an open area standing on the
 * location's record, because both reading and writing use the current record.
 */
#include "pos/setup/setup_form.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/device_settings.h"
#include "platform/device/print_channel.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/fields.h"
#include "pos/key_bar.h"
#include "pos/setup/setup.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {
namespace {

namespace key = term::key;
using value::Decimal;
using value::Value;

// Decides which map of Values holds a setting and how it is read, edited and written. A new kind
// needs a case in ReadValues, WriteValues and EditSettings.
enum class Kind { kText, kNumber, kFlag };

// One setting on a form: its prompt, where its field stands, how it is
// edited.
struct Item {
  // The views do not own their text. The lists below fill them from string literals, which live as
  // long as the program.
  std::string_view field;
  int prompt_row, prompt_col;
  std::string_view prompt;
  bool below;  // the field on the next row at the prompt's column, else after it
  Kind kind;
  int width;  // texts
  std::string_view picture;
  // Left empty when the picture alone limits what can be typed.
  std::optional<widgets::Range> range;
};

// Behind a "1:" prompt at column 3 such a field starts at column 3 + 2 + 1 = 6 and ends at column
// 75, inside the border at column 79.
constexpr int kLongText = 70;

widgets::Range Between(int64_t low, int64_t high) {
  return {Decimal(low), Decimal(high)};
}

// Each text setting takes a prompt row and a field row, followed by a line that DrawFrame draws.
// The first has its prompt on row 3, its field on row 4 and the line on row 5. Moving an item
// means changing the rows there as well.
std::vector<Item> ControlCodeItems() {
  return {
      {"POSPORT",
       3,
       3,
       "The POS Printer Is On Port (LPT1, LPT2, LPT3):",
       true,
       Kind::kText,
       4,
       "!!!!",
       {}},
      {"P_SLIP",
       6,
       3,
       "The Setup Command When Printing Sales Slips Is:",
       true,
       Kind::kText,
       kLongText,
       "",
       {}},
      {"P_INVOICE",
       9,
       3,
       "The Setup Command When Printing Invoices Is:",
       true,
       Kind::kText,
       kLongText,
       "",
       {}},
      {"CUTTER",
       12,
       3,
       "The Tape Cutter Trigger On The POS Printer Is:",
       true,
       Kind::kText,
       kLongText,
       "",
       {}},
      {"CASHPORT",
       15,
       3,
       "The Cash Drawer Is On Port (LPT1, LPT2, LPT3, COM1, Or COM2):",
       true,
       Kind::kText,
       4,
       "!!!!",
       {}},
      {"CASHDRAWER",
       18,
       3,
       "The Cash Drawer Trigger Is:",
       true,
       Kind::kText,
       kLongText,
       "",
       {}},
      {"CDREPEAT", 21, 3, "The Cash Drawer Trigger Repeat Count Is (0-999):", false,
       Kind::kNumber, 0, "999", Between(0, 999)},
  };
}

std::vector<Item> OtherItems() {
  // As many characters as the width of 20 given with it. A tax name starts at column 3 + 14 + 1 =
  // 18 and ends at column 37, just short of the prompts at column 40.
  const std::string_view x20 = "xxxxxxxxxxxxxxxxxxxx";
  std::vector<Item> items = {
      {"TAX1NAME", 3, 3, "Tax 1 Name   :", false, Kind::kText, 20, x20, {}},
      {"TAX1", 4, 3, "Tax 1 Percent:", false, Kind::kNumber, 0, "99.999", {}},
      {"TAX2NAME", 5, 3, "Tax 2 Name   :", false, Kind::kText, 20, x20, {}},
      {"TAX2", 6, 3, "Tax 2 Percent:", false, Kind::kNumber, 0, "99.999", {}},
      {"CHARGE1NAM", 3, 40, "Charge 1 Name   :", false, Kind::kText, 20, x20, {}},
      {"CHARGE1", 4, 40, "Charge 1 Amount :", false, Kind::kNumber, 0, "9999.99", {}},
      {"CHARGE2NAM", 5, 40, "Charge 2 Name   :", false, Kind::kText, 20, x20, {}},
      {"CHARGE2", 6, 40, "Charge 2 Percent:", false, Kind::kNumber, 0, "99.999", {}},
      {"OPTIONAL", 8, 3, "Taxes & Charges Optional? :", false, Kind::kFlag, 0, "Y", {}},
      // Sale numbers are 8 digits wide.
      {"INVOICE", 8, 40, "Start At Inv. # :", false, Kind::kNumber, 0, "9999999999",
       Between(1, 99999999)},
  };
  static constexpr std::string_view kHeaderFields[5] = {
      "LOCLINE1", "LOCLINE2", "LOCLINE3", "LOCLINE4", "LOCLINE5"};
  static constexpr std::string_view kNumbers[5] = {"1:", "2:", "3:", "4:", "5:"};
  // The five header lines fill rows 11 to 15, between the caption on row 10 and the line on row
  // 16.
  for (int i = 0; i < 5; ++i) {
    items.push_back({kHeaderFields[i],
                     11 + i,
                     3,
                     kNumbers[i],
                     false,
                     Kind::kText,
                     kLongText,
                     "",
                     {}});
  }
  // The captions for these rows come from DrawFrame. The SIG_LINE prompt on row 22, for one,
  // finishes the words "Print Signature Lines" that are drawn on row 21.
  items.insert(
      items.end(),
      {
          {"LOCMSG", 18, 3, "1:", false, Kind::kText, kLongText, "", {}},
          {"STARTLINE", 20, 3, "Top Margin (0-6):", false, Kind::kNumber, 0, "9",
           Between(0, 6)},
          {"LOCLINEPOS", 21, 3, "Center Header...:", false, Kind::kFlag, 0, "Y", {}},
          {"COPIES", 22, 3, "Invoice Copies..:", false, Kind::kNumber, 0, "9",
           Between(1, 9)},
          {"EXITOT", 20, 25, "Print Exit Totals..:", false, Kind::kFlag, 0, "Y", {}},
          {"PE", 21, 25, "Eject After Print..:", false, Kind::kFlag, 0, "Y", {}},
          {"CDATA", 22, 25, "Use Client Database:", false, Kind::kFlag, 0, "Y", {}},
          {"CDTRIGGER",
           20,
           51,
           "Auto Drawer Trigger...:",
           false,
           Kind::kFlag,
           0,
           "Y",
           {}},
          {"SIG_LINE", 22, 51, "For Charge Card Sales.:", false, Kind::kFlag, 0, "Y", {}},
      });
  return items;
}

// 78 cells from column 1 leave the border at columns 0 and 79 untouched.
void Line(App& app, int row) { ui::Say(app, row, 1, std::string(78, '\xC4')); }

void DrawFrame(App& app, SettingsForm which) {
  ui::CLS(app);
  // 4 + 7 + 68 + 1 = 80 cells. The seven blanks are at columns 4 to 10, and the location code is
  // put in from column 6, so up to five characters stay within them.
  std::string top =
      "\xD5\xCD\xCD\xCD" + std::string(7, ' ') + std::string(68, '\xCD') + "\xB8";
  top.replace(6, app.XLOC.size(), app.XLOC);
  const std::string title = " VANTOR+ SETUP ";
  top.replace((80 - title.size()) / 2, title.size(), title);
  ui::Say(app, 1, 0, top);
  for (int r = 2; r <= 22; ++r) {
    ui::Say(app, r, 0, "\xB3");
    ui::Say(app, r, 79, "\xB3");
  }
  ui::Say(app, 23, 1, std::string(78, '\xDC'));
  if (which == SettingsForm::kControlCodes) {
    // These rows must fall between the items of ControlCodeItems, and those in the other branch
    // between the items of OtherItems.
    for (int r : {5, 8, 11, 14, 17, 20}) Line(app, r);
  } else {
    for (int r : {7, 9, 16, 19}) Line(app, r);
    ui::Say(app, 10, 3, "Invoice Header (Up to 5 lines): ");
    ui::Say(app, 17, 3, "Invoice Footer (1 line): ");
    ui::Say(app, 21, 51, "Print Signature Lines");
  }
  FunctionKeyBar(app, "F1Help   F10Exit");
}

// The values the form edits, by field.
struct Values {
  // The form fields and the checks keep pointers to these values. A map does not move its elements
  // when others are added, so the pointers stay good while the form is being built.
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, Decimal, std::less<>> numbers;
  std::map<std::string, bool, std::less<>> flags;
};

// A port setting checked on leaving its field: a name the device layer does
// not offer is refused; a new name whose output devices.cfg leaves in its
// built-in file (NAME.PRN) is warned about.
class PortCheck {
 public:
  // Starts with the stored name as already checked, so passing through an unchanged port gives no
  // warning. `value` must outlive the form that calls the check.
  PortCheck(App& app, std::string* value, bool drawer)
      : app_(app), value_(value), drawer_(drawer), checked_(value::AllTrim(*value)) {}

  bool operator()() {
    // Tested at each leaving, before the comparison with the last name, so a refused name is
    // refused again until it is changed.
    if (const std::optional<std::string> why = PortRefusal(*value_, drawer_)) {
      ui::MSG(app_, *why);
      return false;
    }
    const std::string name = value::AllTrim(*value_);
    if (name == checked_) return true;
    // Noted before the warning, so the same name is warned about once and not at each pass through
    // the field.
    checked_ = name;
    device::PrintChannel* printer = app_.printer();
    const std::optional<device::Port> port = device::ParsePort(name);
    // A blank port is allowed and has no output to look up; without a print channel there are no
    // settings to compare with.
    if (printer == nullptr || !port) return true;
    const device::DeviceSettings built_in =
        device::BuiltInDeviceSettings(app_.data_dir());
    // Equal settings mean that devices.cfg has not sent this port anywhere else. The warning still
    // lets the name stand.
    if (printer->settings().port(*port) == built_in.port(*port)) {
      ui::MSG(app_, name + " Prints To The File " + name + ".PRN Of The Data Directory.",
              "To Print On A Printer, Set " + name + " Up In devices.cfg.");
    }
    return true;
  }

 private:
  App& app_;
  std::string* value_;
  bool drawer_;
  std::string checked_;
};

// The start number checked on leaving its field: a new number not above
// the highest invoice stored is warned about.
class StartNumberCheck {
 public:
  StartNumberCheck(App& app, Decimal* value)
      : app_(app), value_(value), checked_(*value) {}

  // Only warns and lets the number stand, whatever it is. With 500 as the highest invoice on file,
  // 500 brings the note and 501 does not. With none on file the highest is 0, which the field's
  // range of 1 and up stays above.
  bool operator()() {
    // Comparing first also avoids reading the whole invoice table each time the field is left
    // unchanged.
    if (*value_ == checked_) return true;
    checked_ = *value_;
    const int64_t highest = HighestInvoiceNumber(app_);
    if (value_->ToInt64() <= highest) {
      ui::MSG(app_, "Please Note - Invoice " + std::to_string(highest) + " Is On File.",
              "Numbers Up To It Would Be Used Again.");
    }
    return true;
  }

 private:
  App& app_;
  Decimal* value_;
  Decimal checked_;
};

Values ReadValues(const workarea::Area& area, const std::vector<Item>& items) {
  Values v;
  for (const Item& it : items) {
    const std::string field(it.field);
    switch (it.kind) {
      case Kind::kText:
        // Padded to the full width, so a short stored text still has room to be typed longer.
        // PortCheck trims the blanks off again before comparing names.
        v.texts[field] = value::PadRight(TextOf(area, it.field), it.width);
        break;
      case Kind::kNumber:
        v.numbers[field] = NumberOf(area, it.field);
        break;
      case Kind::kFlag:
        v.flags[field] = LogicalOf(area, it.field);
        break;
    }
  }
  return v;
}

// Must get the same items as ReadValues did, since at() throws for a field that was not read. The
// first failing Put ends the work with the earlier ones not yet committed, and the caller then
// discards them.
Status WriteValues(workarea::Area& area, const std::vector<Item>& items,
                   const Values& v) {
  for (const Item& it : items) {
    const std::string field(it.field);
    Value value;
    switch (it.kind) {
      case Kind::kText:
        value = Value::Char(v.texts.at(field));
        break;
      case Kind::kNumber:
        value = Value::Number(v.numbers.at(field));
        break;
      case Kind::kFlag:
        value = Value::Logical(v.flags.at(field));
        break;
    }
    VANTOR_RETURN_IF_ERROR(area.Put(it.field, value));
  }
  return area.Commit();
}

// The shared settings of the current record written into every record.
Status ShareDeviceSettings(workarea::Area& area) {
  // The loop below moves through the whole table, so the place to return to is noted first.
  const int64_t record = area.RecNo();
  std::vector<std::pair<std::string_view, Value>> shared;
  // The values are copied out before the area moves, because Get reads the current record.
  for (std::string_view field : kSharedSettings) {
    Result<Value> v = area.Get(field);
    if (!v.ok()) return v.status();
    shared.emplace_back(field, *v);
  }
  for (Status s = area.GoTop(); !area.Eof(); s = area.Skip()) {
    VANTOR_RETURN_IF_ERROR(s);
    // The source record is written too, with the values it already has.
    for (const auto& [field, v] : shared) VANTOR_RETURN_IF_ERROR(area.Put(field, v));
  }
  VANTOR_RETURN_IF_ERROR(area.Commit());
  // Back on the location's own record, where the caller had left the area.
  return area.GoTo(record);
}

}  // namespace

void EditSettings(App& app, workarea::Area& area, SettingsForm which) {
  const std::vector<Item> items =
      which == SettingsForm::kControlCodes ? ControlCodeItems() : OtherItems();
  Values values = ReadValues(area, items);
  // A copy of the whole screen, put back at the end, because DrawFrame clears what was there.
  const term::Grid saved = app.grid();
  DrawFrame(app, which);
  widgets::Form form;
  for (const Item& it : items) {
    const std::string field(it.field);
    form.Say(it.prompt_row, it.prompt_col, std::string(it.prompt));
    // A field goes below its prompt or one cell after it. POSPORT, with its prompt on row 3, gets
    // row 4 at column 3; STARTLINE, with a 17-character prompt at column 3, gets column 3 + 17 + 1
    // = 21 on the same row.
    widgets::Field f{.row = it.below ? it.prompt_row + 1 : it.prompt_row,
                     .col = it.below
                                ? it.prompt_col
                                : it.prompt_col + static_cast<int>(it.prompt.size()) + 1,
                     .name = field,
                     .picture = std::string(it.picture),
                     .range = it.range};
    switch (it.kind) {
      case Kind::kText:
        // The field edits the value in place, so nothing has to be copied back after the form is
        // read. `values` is declared before the form and outlives it.
        f.var = &values.texts[field];
        break;
      case Kind::kNumber:
        f.var = &values.numbers[field];
        break;
      case Kind::kFlag:
        f.var = &values.flags[field];
        break;
    }
    // The checks look at the same value the field edits, and so see what has just been typed.
    if (field == "POSPORT" || field == "CASHPORT") {
      f.valid = PortCheck(app, &values.texts[field], field == "CASHPORT");
    } else if (field == "INVOICE") {
      f.valid = StartNumberCheck(app, &values.numbers[field]);
    }
    form.Add(std::move(f));
  }
  ui::CURSON(app);
  // A filled field now waits for Enter instead of moving on. The mode is switched off again once
  // the form is done.
  app.ui().confirm = true;
  {
    term::Keyboard& kb = app.keyboard();
    // Both bindings end with this block, so F10 and F1 have their former meaning back before a
    // storing error can bring up a prompt.
    const term::ScopedBinding f10(kb, key::kF10, ui::KeyHandler(app, ui::RDEXIT2));
    const term::ScopedBinding help(kb, key::kF1, ui::HelpHandler(app));
    (void)form.Read(app.ui(), "SETUP");
  }
  app.ui().confirm = false;
  ui::CURSOFF(app);
  (void)app.RetryOrSkip("Cannot store the settings in RETLOC.DBF", [&] {
    Status s = WriteValues(area, items, values);
    // Runs after either form, and only once the typed values are in the current record, which is
    // where it takes the shared ones from.
    if (s.ok()) s = ShareDeviceSettings(area);
    // Leaves no half-written settings pending when the user is asked whether to try again.
    if (!s.ok()) area.DiscardChanges();
    return s;
  });
  app.grid() = saved;
}

}  // namespace vantor::pos
