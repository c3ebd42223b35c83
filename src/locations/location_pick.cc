/*
 * Tells callers when to stop asking: on quitting or ended input.
 */
#include "locations/location_pick.h"

#include "platform/term/key.h"

namespace vantor::locations {

bool Ended(App& app) {
  return app.quitting() || app.keyboard().LastKey() == term::key::kEof;
}

}  // namespace vantor::locations
