// The point-of-sale setup of the current location: printer output,
// control codes and devices, bonus points and the other settings.
#ifndef VANTOR_POS_SETUP_SETUP_H_
#define VANTOR_POS_SETUP_SETUP_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"
#include "pos/sale.h"

namespace vantor::pos {

// The setup menu; returns after Quit, Escape or one completed choice. The
// settings stored are loaded again into `pos` for the rest of the visit;
// the device settings (ports, control strings, drawer repeat count and
// signature lines) are written to every location.
void SETUP(App& app, Pos& pos);

// Why a typed port cannot be used for the slip printer (`drawer` false) or
// the cash drawer: nullopt for a blank or an allowed port name (LPT1-LPT3,
// and for the drawer COM1 and COM2 too), else the message.
std::optional<std::string> PortRefusal(std::string_view typed, bool drawer);

// The highest invoice number stored in INVOICE.DBF; 0 when there is none.
int64_t HighestInvoiceNumber(App& app);

}  // namespace vantor::pos

#endif  // VANTOR_POS_SETUP_SETUP_H_
