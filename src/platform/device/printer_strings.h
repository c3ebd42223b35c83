// Printer control strings as the user types them in the set-up screens:
// decimal character codes separated by commas ("27,69"), turned into the
// bytes that are sent to the printer.
#ifndef VANTOR_PLATFORM_DEVICE_PRINTER_STRINGS_H_
#define VANTOR_PLATFORM_DEVICE_PRINTER_STRINGS_H_

#include <array>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/device/print_channel.h"

namespace vantor::device {

// The lines of the message box shown for a control string that holds
// anything but digits and commas.
inline constexpr std::array<std::string_view, 6> kInvalidPrinterStringLines = {
    "Invalid Printer Setup String", " ",
    "Must Be The Decimal Value Of", "ASCII Characters Separated",
    "By Commas. See The VANTOR+",   "Manual For More Details.",
};

// Turns "27,69" into the bytes 27 69. Rules, in order:
//   - any character other than a digit or a comma: InvalidArgument (the
//     caller shows kInvalidPrinterStringLines and treats the string as
//     empty);
//   - an empty text gives an empty result;
//   - trailing commas are dropped; a text of commas only gives one byte 0;
//   - empty items are skipped; an item below 256 gives the byte of that
//     code and a larger item is skipped, except the last item, which gives
//     its value modulo 256 ("27,300" is 27 44, "27,300,15" is 27 15).
// Blanks count as invalid characters; callers trim the field first.
Result<std::string> DecodePrinterCodes(std::string_view text);

// Sends a decoded control string (compressed print, printer reset) to the
// printer without a line end — only when output is not going to a report
// text file and the string is not empty; otherwise does nothing. Follows
// the channel's switches like any other printed text.
Status SendPrinterControl(PrintChannel& channel, std::string_view bytes);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PRINTER_STRINGS_H_
