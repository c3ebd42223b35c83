/*
 * Describes the main bar and its pull-down menus as constant tables and turns an entry into the
 * text shown for the present state. The code in menus.cc draws the rows as given and uses the
 * number of the chosen row, counted from 1, to index the same table, so the order of the rows is
 * their numbering. Screen positions are absolute: adding or moving an entry means adjusting
 * separators and frame by hand. A level is only data here; MainLoop and Act compare it with XPRV.
 */
#include "shell/menu_tables.h"

#include <string>

#include "platform/value/text.h"
#include "shell/menu_actions.h"
#include "shell/menus.h"
#include "shell/stubs.h"
#include "utilities/indexes.h"
#include "utilities/status_screen.h"

namespace vantor::shell {
namespace {

// Inventory. Its entries are only reached from level 2 up (the bar entry
// needs it).
constexpr MenuEntry kLisEntries[] = {
    {4, 3, " Find Item ", "   Find an item in the inventory", 1, FINDREC, true},
    {5, 3, " New Item  ", "   Add new items to &xloc inventory", 1, ADDREC},
    {6, 3, " Browse    ", "   Browse through inventory file", 1, BrowseInventory},
    {7, 3, " Orders    ", "   Create or process stock orders", 1, ORMENU, true},
    {9, 3, " Copy      ", "   Duplicate marked items from one location to another", 1,
     CopyItems},
    {10, 3, " Transfer  ", "   Transfer stock from one location to another", 1,
     TransferStock},
    {11, 3, " Shipment  ",
     "   Enter a shipment received (see also 'Enter A Shipment' under the Orders menu)",
     1, SHIPMENT, true},
    {12, 3, " Adjust    ", "   Adjust the on-hand quantity for an item", 1, INVREAD,
     true},
    {13, 3, " Returns   ", "   Re-stock items returned by the customer", 1, STOCKRETUR,
     true},
};
// Row 8 is the gap between the entries on rows 7 and 9. The line starts one column right of the
// frame's left edge and fills the inside: 14 - 2 - 1 = 11 columns, the length of each prompt.
constexpr Separator kLisSeparators[] = {{8, 3, 11}};

// Sales: everything but the point of sale needs level 2.
constexpr MenuEntry kInvmodEntries[] = {
    {4, 14, " Manual    ", "   Enter sales from the keyboard", 2, KBDREAD, true},
    {5, 14, " Auto      ", "   Enter sales from a cash register data file", 2, PLUREAD},
    {6, 14, " P.O.S.    ", "   Point-Of-Sale and customer accounts", 1, POS, true},
    {8, 14, " Set Marks ", "   Mark items to be included in reports or label printing", 2,
     FLAGOFF, true},
    {9, 14, " Labels    ", "   Print price tags or bin labels", 2, LAB, true},
    {10, 14, " Fast List ",
     "   Print a basic price list and stock count for fast reference", 2, PLIST, true},
    {11, 14, " Catalogue ", "   Print a catalogue of your inventory", 2, CATALOG, true},
    {13, 14, " Year End  ", "   Run year-end closing / set up for new fiscal year", 2,
     YRCLOSE, true},
    {14, 14, " Review    ", "   Review year end sales summaries for previous years", 2,
     YREV},
};
constexpr Separator kInvmodSeparators[] = {{7, 14, 11}, {12, 14, 11}};

// Reports. Level 1 is enough throughout because the bar entry already needs level 2. COMP has the
// print target chosen before any of these runs and calls FinishReport after it.
constexpr MenuEntry kCompEntries[] = {
    {4, 24, " Sales     ", "   Print a sales volume report", 1, SALES, true},
    {5, 24, " Inventory ", "   Print an inventory report for location &xloc", 1, ONHAND,
     true},
    {6, 24, " Top 10%   ", "   Print a sales report of your best performing products", 1,
     TOP10, true},
    {7, 24, " Analysis  ", "   Print an sales analysis report", 1, ANALYSIS, true},
    {9, 24, " Values    ", "   Print an auditor's report of stock value", 1, AUDIT, true},
    {10, 24, " Levels    ",
     "   Print a list of items that may be overstocked or understocked", 1, StockLevels},
    {11, 24, " Billings  ", "   Print a list of customer accounts", 1, Billings},
    {13, 24, " On Order  ", "   Print a list of stock still on order", 1, ORDSOPEN, true},
    {14, 24, " Received  ", "   Print a list of stock receive dates and quantities", 1,
     ORDSRECVD, true},
    {15, 24, " Suppliers ", "   Print a list of suppliers and the products they handle",
     1, SUPPLIERS, true},
};
constexpr Separator kCompSeparators[] = {{8, 24, 11}, {12, 24, 11}};

// Utility, also behind a bar entry of level 2. An entry with an alternate text names what choosing
// it will do, not the present state: while output goes to a file it reads Printer. The false
// before the alternate function is empty_check, needed because the initializers are positional.
constexpr MenuEntry kUtilsEntries[] = {
    {4, 34, " Sort      ", "   Specify sorting order for display and printing", 1,
     AskSortOrder},
    {5, 34, " Indexes   ", "   Re-build lost or damaged index files", 1,
     utilities::RebuildInventory},
    {7, 34, " Export    ", "   Export data to a common file format", 1, EXPORT, true},
    {8, 34, " Text File ", "   Direct all printer output to a text file", 1,
     SwitchPrintTarget, false, PrintingToFile, " Printer   ",
     "   Direct printer output back to the printer"},
    {9, 34, " View File ", "   Look at the contents of a text file", 1, FLBROWSE},
    {11, 34, " Location  ", "   Change locations, create or remove a location", 1, LOC},
    {12, 34, " Get Info  ", "   See system status information", 1, utilities::STATUS},
    {13, 34, " Color     ", "   Switch display to color", 1, SwitchDisplay, false,
     ColourDisplay, " Mono      ", "   Switch display to monochrome"},
    {15, 34, " Backup    ", "   Create a backup copy of your data files", 1, BU},
    {16, 34, " Restore   ", "   Restore a data file from a floppy disk", 1, RESTORE},
};
constexpr Separator kUtilsSeparators[] = {{6, 34, 11}, {10, 34, 11}, {14, 34, 11}};

// Access: the entries carry no action of their own; the menu hands the
// choice to the access rules, which test the levels themselves.
constexpr MenuEntry kSysaccEntries[] = {
    {4, 43, " Login      ", "   Log in to VANTOR+ with another password", 1, nullptr},
    {5, 43, " Add User   ", "   Add a new user password", 1, nullptr},
    {6, 43, " Del User   ", "   Remove a user's password", 1, nullptr},
    {8, 43, " Change     ", "   Change your own password", 1, nullptr},
    {9, 43, " Show Level ", "   Show the current access priviledge level", 1, nullptr},
    {11, 43, " Protect    ", "   Make passwords mandatory to access this system", 1,
     nullptr, false, PasswordsOn, " Unprotect  ",
     "   Eliminate the password requirement"},
};
constexpr Separator kSysaccSeparators[] = {{7, 43, 12}, {10, 43, 12}};

// Exit: Yes ends the program, No returns.
constexpr MenuEntry kQuitEntries[] = {
    {4, 54, " Yes  ", "   Terminate VANTOR+", 1, EndProgram},
    {5, 54, " No   ", "   Do not terminate VANTOR+", 1, nullptr},
};

// The bottom of each frame is one row below its last entry, here 13 + 1 = 14. RunPullDown hands
// PULL_DOWN bottom - 4 = 10 and the inner width 14 - 2 - 1 = 11.
constexpr PullDownMenu kLis = {"LIS", 14, 2, 14, kLisSeparators, kLisEntries};
constexpr PullDownMenu kInvmod = {"INVMOD",      15, 13, 25, kInvmodSeparators,
                                  kInvmodEntries};
constexpr PullDownMenu kComp = {"COMP", 16, 23, 35, kCompSeparators, kCompEntries};
constexpr PullDownMenu kUtils = {"UTILS", 17, 33, 45, kUtilsSeparators, kUtilsEntries};
constexpr PullDownMenu kSysacc = {"SYSACC",      12, 42, 55, kSysaccSeparators,
                                  kSysaccEntries};
constexpr PullDownMenu kQuit = {"QUIT", 6, 53, 60, {}, kQuitEntries};

// The order matters to other code: RunBar returns 6 for Escape, so Exit must stay the sixth entry.
// At level 1 only Sales, Access and Exit open; for the others MainLoop calls nothing and draws the
// menu again.
constexpr BarEntry kBar[] = {
    {3, " Inventory ", "   Maintain inventory, order stock", 2, LIS},
    {16, " Sales ", "   Enter sales information or print price tags & bin labels", 1,
     INVMOD},
    {25, " Reports ", "   Choose a report to print", 2, COMP},
    {35, " Utility ", "   Run program utilities", 2, UTILS},
    {45, " Access ", "   Control password levels of access - Current level is &aprv", 1,
     SYSACC},
    {54, " Exit ", "   Leave VANTOR", 1, QUIT},
};

// Replaces every `name` (any case) in `text` by `value`.
void ReplaceAll(std::string& text, std::string_view name, std::string_view value) {
  // The name must not be empty: it would match everywhere and the loop would not end.
  const std::string upper_name = value::Upper(name);
  size_t pos = 0;
  // Written as a sum because text.size() - name.size() is unsigned and would wrap round for a text
  // shorter than the name. The size is read again each time, as replacements change it.
  while (pos + name.size() <= text.size()) {
    if (value::Upper(std::string_view(text).substr(pos, name.size())) == upper_name) {
      text.replace(pos, name.size(), value);
      // Goes on behind the inserted value, so a value that contains the name is not expanded
      // again. In "for &xloc now" with ABC the match is at 4 and the search resumes at 7.
      pos += value.size();
    } else {
      ++pos;
    }
  }
}

}  // namespace

std::span<const BarEntry> MainBar() { return kBar; }
const PullDownMenu& LisMenu() { return kLis; }
const PullDownMenu& InvmodMenu() { return kInvmod; }
const PullDownMenu& CompMenu() { return kComp; }
const PullDownMenu& UtilsMenu() { return kUtils; }
const PullDownMenu& SysaccMenu() { return kSysacc; }
const PullDownMenu& QuitMenu() { return kQuit; }

std::string ExpandMessage(const App& app, std::string_view message) {
  std::string text(message);
  ReplaceAll(text, "&xloc", app.XLOC);
  ReplaceAll(text, "&aprv", std::to_string(app.XPRV));
  return text;
}

std::string EntryPrompt(const App& app, const MenuEntry& entry) {
  // Asked anew on each call, so a switched state shows the next time the menu is opened.
  const bool alt = entry.alternate != nullptr && entry.alternate(app);
  // A prompt is not expanded: "&xloc" in one would be shown as it stands.
  return std::string(alt ? entry.alt_prompt : entry.prompt);
}

std::string EntryMessage(const App& app, const MenuEntry& entry) {
  // The same test as in EntryPrompt, so prompt and message change together.
  const bool alt = entry.alternate != nullptr && entry.alternate(app);
  return ExpandMessage(app, alt ? entry.alt_message : entry.message);
}

}  // namespace vantor::shell
