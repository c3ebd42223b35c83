/*
 * Runs table opens and writes through the app's retry loop, so a failure reaches the user as an
 * error box and the caller sees only whether it worked.
 */
#include "access/errors.h"

#include "access/users.h"

namespace vantor::access {

std::unique_ptr<table::Table> OpenUserListAsking(App& app, bool offer_default) {
  std::unique_ptr<table::Table> list;
  app.Retrying(
      "Cannot open the user list RETAILER.CFG",
      [&] {
        Result<std::unique_ptr<table::Table>> opened = OpenUserList(app);
        if (!opened.ok()) return opened.status();
        // Set only on success, so giving up returns null.
        list = std::move(*opened);
        return Status::Ok();
      },
      offer_default);
  return list;
}

bool WriteAsking(App& app, std::string_view what, const std::function<Status()>& write) {
  return app.Retrying(what, write, true) == App::Outcome::kDone;
}

}  // namespace vantor::access
