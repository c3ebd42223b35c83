// The Set Marks screens: marking every item, or the items one criterion
// selects, through a menu, an entry box or a pick list.
#include "inventory/marks/marks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "inventory/marks/pass.h"
#include "platform/device/file_services.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/pick_list.h"
#include "ui/tables.h"

namespace vantor::inventory {
namespace {

using By = MarkCriterion::By;

// How often the record count of Mark All reaches the terminal while it runs.
constexpr int64_t kProgressEveryMs = 100;

void ClearFromRow(App& app, int row) {
  app.grid().Fill(row, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
}

// The current inventory in the selected area, in record order. False when
// it could not be opened and the user gave up.
bool OpenInventory(App& app) {
  return app.RetryOrSkip("Cannot open " + app.LISTFL,
                         [&] { return ui::UseInventory(app, {}); });
}

void CloseInventory(App& app) {
  if (Status s = app.areas().Close(); !s.ok())
    (void)app.ShowError("Cannot close " + app.LISTFL, s, {});
}

// Mark All / Unmark All: every record in record order, every tenth record
// number shown in the box as it goes.
void MarkEveryItem(App& app, bool mark) {
  if (!OpenInventory(app)) return;
  const std::string box = ui::MAKEBOX(app, 15, 28, 18, 52, "n/w");
  const uint8_t attr = ui::StandardAttr(app, "n/w");
  app.grid().Write(17, 30, "Checking Record", attr);
  app.Present();
  int64_t shown_ms = app.clock().NowMs();
  const auto progress = [&](int64_t recno) {
    if (recno % 10 != 0) return;
    app.grid().Write(17, 46, std::to_string(recno), attr);
    const int64_t now = app.clock().NowMs();
    if (now - shown_ms >= kProgressEveryMs) {
      app.Present();
      shown_ms = now;
    }
  };
  app.RetryOrSkip("Cannot change the marks of " + app.LISTFL,
                  [&] { return SetMarks(app.areas().Current(), {}, mark, progress); });
  ui::UNBOX(app, box);
  CloseInventory(app);
}

// A value of `field` chosen from the list of the values the inventory
// holds (each once, through the unique index TEMP.NTX, which is dropped
// and deleted once the choice is made). nullopt on Escape or failure.
std::optional<std::string> PickValue(App& app, std::string_view wait_text,
                                     std::string_view field) {
  workarea::Area& area = app.areas().Current();
  const std::string temp = ui::DataPath(app, "TEMP.NTX");
  ui::PLSWAIT(app, true, wait_text);
  const bool built = app.RetryOrSkip("Cannot list the values of " + app.LISTFL, [&] {
    return area.CreateIndex(temp, std::string(field), true);
  });
  ui::PLSWAIT(app, false);
  std::optional<std::string> chosen;
  if (built) {
    // The list draws in its own colours.
    const term::ColourSetting colour = app.colour();
    if (ui::PickFromList(app, field, "", {.keys = field}) == ui::ListEnd::kChosen &&
        !area.Eof()) {
      Result<value::Value> v = area.Get(field);
      if (v.ok() && v->IsText()) chosen = v->text();
    }
    app.colour() = colour;
  }
  Status s = area.SetIndexes({});
  if (Status erased = device::EraseIfExists(temp); s.ok()) s = erased;
  if (!s.ok()) (void)app.ShowError("Cannot remove " + temp, s, {});
  return chosen;
}

// One entry box line of `width` capitals, trimmed; nullopt on Escape or an
// empty entry.
std::optional<std::string> ReadText(App& app, std::string_view prompt,
                                    std::string_view name, int width) {
  std::string entry(static_cast<size_t>(width), ' ');
  ui::ONE_READ(app, "RECMARK", {{std::string(prompt), &entry, std::string(name), "@!"}});
  if (ui::Escaped(app)) return std::nullopt;
  entry = value::AllTrim(entry);
  if (entry.empty()) return std::nullopt;
  return entry;
}

std::optional<MarkCriterion> ReadCodeRange(App& app) {
  std::string low(12, ' '), high(12, ' ');
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  ui::ONE_READ(app, "RECMARK",
               {{"Lower Limit (F1 For Help) ", &low, "LOWLIMIT", "@!"},
                {"Upper Limit ", &high, "UPLIMIT", "@!"}});
  app.ui().confirm = confirm;
  if (ui::Escaped(app)) return std::nullopt;
  low = value::AllTrim(low);
  high = value::AllTrim(high);
  if (low.empty() || high.empty()) return std::nullopt;
  MarkCriterion c{.by = By::kCodeRange, .low = CodeValue(low), .high = CodeValue(high)};
  if (c.high < c.low) {
    ui::MSG(app, "Sorry - Upper Limit Is Less Than Lower Limit");
    return std::nullopt;
  }
  return c;
}

std::optional<MarkCriterion> Criterion(By by, std::optional<std::string> text) {
  if (!text) return std::nullopt;
  return MarkCriterion{.by = by, .text = std::move(*text)};
}

// The criterion of menu choice `choice` (1 to 6); nullopt when the user
// gave up.
std::optional<MarkCriterion> ReadCriterion(App& app, int choice) {
  switch (choice) {
    case 1:
      return Criterion(By::kDepartment,
                       PickValue(app, " Getting List Of Departments...", "class"));
    case 2: {
      std::optional<std::string> supplier =
          PickValue(app, " Getting List Of Suppliers...", "supplier");
      if (supplier && value::AllTrim(*supplier).empty()) return std::nullopt;
      return Criterion(By::kSupplier, std::move(supplier));
    }
    case 3:
      return Criterion(
          By::kCodeStart,
          ReadText(app, "Enter First Part Of Code (F1 For Help) ", "CODEPART", 12));
    case 4:
      return ReadCodeRange(app);
    case 5:
      return Criterion(By::kName,
                       ReadText(app, "Enter Search Target (F1 For Help) ", "TARGET", 30));
    case 6:
      return Criterion(By::kNotes,
                       ReadText(app, "Enter Key Word (F1 For Help) ", "KEYWORD", 20));
  }
  return std::nullopt;
}

// Marks the selected items, then shows how many items there are and how
// many of them are marked.
void MarkAndCount(App& app, const MarkCriterion& criterion, bool mark) {
  workarea::Area& area = app.areas().Current();
  ui::PLSWAIT(app, true, " Working - Please Wait...");
  const bool done = app.RetryOrSkip("Cannot change the marks of " + app.LISTFL,
                                    [&] { return SetMarks(area, criterion, mark); });
  ui::PLSWAIT(app, false);
  if (!done) return;
  MarkTotals totals;
  if (!app.RetryOrSkip("Cannot count the marks of " + app.LISTFL,
                       App::Keeping(totals, [&] { return CountMarks(area); }))) {
    return;
  }
  app.grid().Fill(6, 0, 6, term::kCols - 1, ' ', app.colour().standard());
  ui::MSG(app, "Total Items : " + std::to_string(totals.items),
          "Total Marked: " + std::to_string(totals.marked));
}

}  // namespace

void FLAGOFF(App& app) {
  while (!app.quitting()) {
    ui::C1(app);
    ui::Say(app, 3, 1, app.BOXLINE2);
    ClearFromRow(app, 4);
    switch (ui::MENU_V(app, "\xB4SELECT:\xC3", " Mark All Items   ", " Unmark All Items ",
                       " Select Criteria  ", " Quit             ")) {
      case 1:
        MarkEveryItem(app, true);
        break;
      case 2:
        MarkEveryItem(app, false);
        break;
      case 3:
        RECMARK(app);
        break;
      default:
        return;
    }
  }
}

void RECMARK(App& app) {
  const bool mark = ui::MSG_YN(app, "  Do You Want Your Selections Marked Or Unmarked ?",
                               " MARKED ", " UNMARKED ");
  if (ui::Escaped(app)) return;
  const int choice = ui::MENU_V(
      app, mark ? "\xB4MARK BY:\xC3" : "\xB4UNMARK BY:\xC3", " Department       ",
      " Supplier         ", " Stock Code       ", " Code Range       ",
      " Item Name        ", " Key Word In Text ", " Quit             ");
  if (choice < 1 || choice > 6) {
    ClearFromRow(app, 4);
    return;
  }
  if (!OpenInventory(app)) return;
  if (std::optional<MarkCriterion> criterion = ReadCriterion(app, choice))
    MarkAndCount(app, *criterion, mark);
  CloseInventory(app);
}

}  // namespace vantor::inventory
