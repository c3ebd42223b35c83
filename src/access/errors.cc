/*
 * Runs OpenUserList under the app's retry prompt, so callers need only a null check.
 */
#include "access/errors.h"

#include "access/users.h"

namespace vantor::access {

std::unique_ptr<table::Table> OpenUserListAsking(App& app, bool offer_default) {
  std::unique_ptr<table::Table> list;
  // The outcome is dropped because `list` stays null on failure.
  app.Retrying("Cannot open the user list RETAILER.CFG",
               App::Keeping(list, [&] { return OpenUserList(app); }), offer_default);
  return list;
}

}  // namespace vantor::access
