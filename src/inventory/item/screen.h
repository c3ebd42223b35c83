// The parts of the item screen the item procedures share: the frame and
// labels, the notes panel, and the item form over the buffer.
#ifndef VANTOR_INVENTORY_ITEM_SCREEN_H_
#define VANTOR_INVENTORY_ITEM_SCREEN_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/widgets/form.h"
#include "ui/colours.h"

namespace vantor::inventory {

using core::App;

using ui::SchemeAttr;

// Clears the screen and draws the frame (C2) and the labels (C1), row 0
// with the deleted status of the current record when a table is open.
void DrawItemScreen(App& app);

// The current record's NOTES ("" without a record), or the error of a
// memo that cannot be read (a block past the end of the .DBT, say).
Result<std::string> ReadRecordNotes(App& app);
// What the notes panel shows of the current record: its NOTES, or a line
// naming the item and saying why its notes cannot be read.
std::string RecordNotes(App& app);
// The notes the item screen shows: a new item's, not stored yet, in
// XNOTES while ADDING, else the current record's.
std::string ScreenNotes(App& app);
// The current record's item for messages: "BROOM (Code 1001)".
std::string CurrentItemName(App& app);
// Clears rows 17-22 inside the frame and shows the first six lines of
// `notes` wrapped at 76 columns from column 2, in C1.
void ShowNotes(App& app, std::string_view notes);

// The form colours: "W/B,N/W,,,W+/B" on a colour monitor, "W/N,N/W,,,W+/N"
// otherwise.
std::string_view ItemFormColour(const App& app);
// The attribute a field of the item form shows in when it is not edited.
uint8_t ItemFieldAttr(App& app);

// The item form on the buffer, in the order the cursor visits its fields;
// the two year-to-date totals are left out while ADDING.
widgets::Form ItemForm(App& app);

// The action "GET": reprints the current record's notes, then reads the
// item form on the buffer in the form colours with F3 / F4 the department
// and supplier lists and F10 ending the form. What is typed into the two
// year-to-date totals is dropped: they are recomputed whenever the item is
// stored.
void ReadItemForm(App& app);

// Binds F3 back to the look-up and unbinds F4, as the item screens leave
// them after their form.
void RestoreLookupKeys(App& app);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_ITEM_SCREEN_H_
