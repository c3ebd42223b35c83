// Backend: where the grid is shown and keys come from. The terminal backend
// drives a real terminal; the headless backend serves tests.
#ifndef VANTOR_PLATFORM_TERM_BACKEND_H_
#define VANTOR_PLATFORM_TERM_BACKEND_H_

#include <cstdint>
#include <optional>

#include "platform/term/grid.h"
#include "platform/term/key.h"

namespace vantor::term {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the grid and its cursor state. Cheap when little changed.
  virtual void Present(const Grid& grid) = 0;
  // The next key, waiting up to `timeout_ms` (negative: for ever).
  // nullopt on time-out. key::kEof once input has ended for good,
  // key::kResize after the terminal changed size (the grid has been
  // shown again by then).
  virtual std::optional<Key> ReadKey(int64_t timeout_ms) = 0;
  virtual void Bell() = 0;
  // Whether the terminal is too small for the grid, so that a notice shows
  // instead of it: keys typed meanwhile were typed blind and are not to be
  // acted on.
  virtual bool TooSmall() const { return false; }
};

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_BACKEND_H_
