/*
 * Thin wrappers over the platform's text routines: the App argument goes unused and no state is
 * kept.
 */
#include "ui/text_procs.h"

#include "platform/value/text.h"

namespace vantor::ui {

std::string ADDSPACE(App&, std::string_view text, int n) {
  return value::PadRight(text, n);
}
std::string ALLTRIM(App&, std::string_view text) { return value::AllTrim(text); }
std::string RIGHT(App&, std::string_view text, int n) { return value::Right(text, n); }

}  // namespace vantor::ui
