// The two tables every start needs: the location table and the
// configuration table, created with their first record when missing.
// Each new table is written complete under a scratch name and renamed into
// place, so a crash never leaves one without its first record. An
// existing table is not touched (its upgrades are in upgrades.h).
#ifndef VANTOR_DATA_STARTUP_TABLES_H_
#define VANTOR_DATA_STARTUP_TABLES_H_

#include <string>

#include "data/files.h"
#include "platform/base/status.h"

namespace vantor::data {

// Creates RETLOC.DBF when missing, with one location "SL1": STORENAME,
// EXITOT, CDATA false, STARTLINE 1, LOCLINEPOS true, PRTYPE 1, INVOICE
// 1001, ED_ENABLE false, PE true, OPTIONAL false, COPIES 1, SIG_LINE
// false, CDTRIGGER true, POSPORT "LPT1", every other field blank. Returns
// whether it was created.
Result<bool> EnsureLocationTable(const DataDir& where);

// The first user of a new installation, as the installation's settings
// give it; nothing of it is built into the program.
struct InitialUser {
  std::string name;             // stored in upper case; 1 to 10 characters
  std::string password_digest;  // stored as given; 1 to kPasswordFieldWidth characters
};

// Creates RETAILER.CFG when missing, with one user: `user`'s name and
// digest, PRV 3, ACTIVE false (no passwords asked), COLMONITOR
// `colour_display`, SORTBY "CODE", LOC "SL1", the printer commands blank.
// Returns whether it was created; InvalidArgument (nothing written) when
// the name or the digest is empty or longer than its field.
Result<bool> EnsureConfigTable(const DataDir& where, const InitialUser& user,
                               bool colour_display);

}  // namespace vantor::data

#endif  // VANTOR_DATA_STARTUP_TABLES_H_
