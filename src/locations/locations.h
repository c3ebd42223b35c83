// Store locations: one installation keeps several, each a record of
// RETLOC.DBF with its own inventory <loc>INV.DBF (.DBT) and three index
// files. Exactly one is current (XLOC); these screens choose it, make new
// locations (optionally with the product line of another) and remove them
// with their files.
#ifndef VANTOR_LOCATIONS_LOCATIONS_H_
#define VANTOR_LOCATIONS_LOCATIONS_H_

#include <functional>
#include <string_view>

#include "core/app.h"
#include "data/files.h"
#include "platform/base/status.h"

namespace vantor::locations {

using core::App;

// What choosing a location needs from the program around it.
struct LocationCalls {
  // Sets the sort order of the location just chosen (the saved one at
  // start-up, else the user's choice) and builds its missing index files.
  std::function<void(App&)> SKEY;
  // The Exit menu, offered when the chosen location cannot be used.
  std::function<void(App&)> QUIT;
  // Keeps the location just made current (XLOC) for the next start, at
  // once: a program that ends without its Exit comes back in it.
  std::function<void(App&)> KEEP;
};

// Utility, Location: a menu of Change Location (only with more than one
// location set up), New Location, Delete Location and Quit. A location
// made current is kept through calls.KEEP.
void LOC(App& app, const LocationCalls& calls);

// Chooses the current location. With no location set up it insists on a
// new one (until one exists or input ends). Otherwise XLOC is blanked and
// a pick list of the codes is shown (F1: the location help); leaving it
// without Enter keeps XLOC blank. A location whose inventory is missing
// (or whose code cannot name a file here) is reported and XLOC stays
// blank; the user may then set up a new one or go to the Exit menu. A
// usable one becomes current: LISTFL and the three index names follow the
// code, an inventory of an older layout is converted (and its indexes
// rebuilt), then the sort order is set by calls.SKEY. A location made
// current here (chosen or new) is kept through calls.KEEP.
void LOCSEL(App& app, const LocationCalls& calls);

// Makes a location: reads a code (upper case; "Invalid Location Code"
// unless ValidNewCode, silently nothing for fewer than three characters,
// "<code> ALREADY EXISTS" for a listed one with its inventory), asks for
// confirmation, adds its record and an empty inventory, and offers to copy
// the product line of a location already set up (stock, dates and sales
// history zeroed). A listed location without its inventory file is set up
// the same way, keeping its record. An abandoned copy removes a new record
// again. On success the location is current with the sort order in use
// before, its inventory indexed, and true is returned.
bool NEWLOC(App& app);

// Removes a location chosen from the list, after a confirmation whose
// bar starts on No: its record, then its inventory, memo and index files.
// Only at access level 3 (otherwise nothing happens). When it was the
// current location a new one is chosen (LOCSEL).
void DELOC(App& app, const LocationCalls& calls);

// Sets XLOC to `code` and the files that follow it: LISTFL (code + "INV"),
// NAMEINDX, CODEINDX, ALPHAINDX (code + "NAME", "CODE", "ALPHA").
void SetLocationFiles(App& app, std::string_view code);

// Makes `code` the current location: XLOC, LISTFL (code + "INV"), NAMEINDX,
// CODEINDX, ALPHAINDX (code + "NAME", "CODE", "ALPHA") and INDXFL the index
// of the sort order in use (told by INDXFL, an index name or the saved
// word "CODE", "ALPHA" or "NAME").
void MakeCurrent(App& app, std::string_view code);

// Appends every record of <from>INV.DBF not marked deleted to <to>INV.DBF
// (fields by name), then zeroes in each record the stock, order and
// shipment figures and dates, the monthly sales of both years, the price
// slots and their sales, the year's totals, the print mark and the weekly
// sales. Names, codes, prices, costs, projections, suppliers and notes
// stay. Both tables must be closed; a location copied onto itself gets
// nothing.
Status CopyProductLine(const data::DataDir& where, std::string_view from,
                       std::string_view to);

}  // namespace vantor::locations

#endif  // VANTOR_LOCATIONS_LOCATIONS_H_
