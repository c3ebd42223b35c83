// How the Access screens meet a failure of the configuration table: the
// run-time error box, with Retry where trying again can help.
#ifndef VANTOR_ACCESS_ERRORS_H_
#define VANTOR_ACCESS_ERRORS_H_

#include <functional>
#include <memory>
#include <string_view>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/table/table.h"

namespace vantor::access {

using core::App;

// RETAILER.CFG opened for changes; while it cannot be, the error box
// offers Retry (and Default when `offer_default`). Null when the user did
// not retry; after Quit app.quitting() is set.
std::unique_ptr<table::Table> OpenUserListAsking(App& app, bool offer_default);

}  // namespace vantor::access

#endif  // VANTOR_ACCESS_ERRORS_H_
