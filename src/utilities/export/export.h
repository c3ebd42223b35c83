// Export of every item's sales figures for spreadsheets (EXPORT), and the
// choice of a text file to view (FLBROWSE).
//
// An export file <NAME>.DTA in the data directory holds one line per item
// of the current location's inventory, in the current sort order: the
// name, code and size, the year's units and gross, then the 53 weekly
// figures or the monthly figures of this year and the last. Three forms:
// comma-separated with a first line of column names, comma-separated
// without it, or fixed width. Texts in the comma-separated forms are in
// double quotes, a quote inside written twice as spreadsheets read it.
// Lines end in CR LF, the bytes are code page 437 as the table holds
// them, and there is no end-of-file byte. The file is written under a
// temporary name and renamed into place, so a full disk never leaves a
// cut file.
#ifndef VANTOR_UTILITIES_EXPORT_EXPORT_H_
#define VANTOR_UTILITIES_EXPORT_EXPORT_H_

#include <string>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/workarea/area.h"

namespace vantor::utilities {

using core::App;

// Utility, Export: asks for the file name, weekly or monthly figures and
// the form, then writes the file.
void EXPORT(App& app);

// Utility, View File: a .TXT or .DOC file of the data directory chosen and
// shown in the viewer. Choosing the file printer output goes to ends that
// redirection first.
void FLBROWSE(App& app);

// --- The work beneath, without screens.

enum class Figures { kWeekly, kMonthly };
enum class ExportForm { kNamed, kDelimited, kFixed };

// The inventory fields an export writes, in order.
std::vector<std::string> ExportFields(Figures figures);

// The line of column names (with its CR LF): "Item","Code","Size","Sold",
// "Gross", then "W1" ... "W53", or "Jan" ... "Dec" with `year`'s last two
// digits as a number and the same with the year before's ("Jan5" for
// 2005, "Dec99" for 1999).
std::string ExportNameLine(Figures figures, int year);

// Writes the export of the inventory open in `inventory`, in its order,
// to `path`, in `form`; `year` names the monthly columns.
Status WriteExport(workarea::Area& inventory, const std::string& path, Figures figures,
                   ExportForm form, int year);

}  // namespace vantor::utilities

#endif  // VANTOR_UTILITIES_EXPORT_EXPORT_H_
