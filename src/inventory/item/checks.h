// The checks an item passes before it is stored, wherever it is edited
// (the new-item screen, the item window's form, the table view's cells):
// it has a name, and no other item has its code.
#ifndef VANTOR_INVENTORY_ITEM_CHECKS_H_
#define VANTOR_INVENTORY_ITEM_CHECKS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/base/status.h"

namespace vantor::inventory {

using core::App;

// The question that asks for another code while the one typed is taken.
inline constexpr std::string_view kCodeTaken =
    "This Code Already Exists - Please Enter Another ";

// Whether an item other than record `own` (0: none) has the code `code`,
// looked up exactly (padded to the width of PLU) in the ALPHAINDX order of
// the selected area, which holds the inventory with its three indexes.
// Records marked deleted hold no item. The area's order and record are
// as they were afterwards.
Result<bool> CodeTaken(App& app, std::string_view code, int64_t own);

// While `*code` is another item's code, asks kCodeTaken for another (F1
// does nothing there; `procedure` is the screen's name for the other key
// handlers) and checks that one. False when the question was left with
// Escape (`*code` is blank then); true for a free or blank code, and when
// the look-up failed and the user gave up retrying it.
bool CodeIsFree(App& app, std::string* code, int64_t own, std::string_view procedure);

// "No Data In Item Name Or Price" / "So The Item Was Not Saved.": an item
// refused for a blank name (or, when new, a price below 0.01).
void SayNoNameOrPrice(App& app);

// "No Valid Item Code Was Entered" / "So The Item Was Not Saved.": an item
// refused because no free code was given for it.
void SayNoValidCode(App& app);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_ITEM_CHECKS_H_
