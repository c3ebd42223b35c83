#include "platform/widgets/context.h"

namespace vantor::widgets {

uint8_t IdleFieldAttr(const term::ColourSetting& colour) {
  // The fifth comma-separated part of the setting's text is the unselected
  // pair; a setting that leaves it out ("W/B,R/W", "N/W,W/N") shows every
  // field in the enhanced pair.
  std::string_view text = colour.text();
  for (int commas = 0; commas < 4; ++commas) {
    const size_t at = text.find(',');
    if (at == std::string_view::npos) return colour.enhanced();
    text.remove_prefix(at + 1);
  }
  const size_t end = text.find(',');
  std::string_view part = text.substr(0, end);
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  return part.empty() ? colour.enhanced() : colour.unselected();
}

}  // namespace vantor::widgets
