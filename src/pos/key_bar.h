// The key bar of the point of sale's record keepers and setup screens.
#ifndef VANTOR_POS_KEY_BAR_H_
#define VANTOR_POS_KEY_BAR_H_

#include <string_view>

#include "core/app.h"

namespace vantor::pos {

// Row 24 in "r/w" ("/W" on a monochrome screen) with `text` from column 1,
// each key name (F and its digits) in bright white.
void FunctionKeyBar(core::App& app, std::string_view text);

}  // namespace vantor::pos

#endif  // VANTOR_POS_KEY_BAR_H_
