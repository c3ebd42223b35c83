#include "access/errors.h"

#include "access/users.h"

namespace vantor::access {

std::unique_ptr<table::Table> OpenUserListAsking(App& app, bool offer_default) {
  for (;;) {
    Result<std::unique_ptr<table::Table>> list = OpenUserList(app);
    if (list.ok()) return std::move(*list);
    if (app.ShowError("Cannot open the user list RETAILER.CFG", list.status(),
                      {.retry = true, .use_default = offer_default}) !=
        widgets::ErrorChoice::kRetry) {
      return nullptr;
    }
  }
}

bool WriteAsking(App& app, std::string_view what, const std::function<Status()>& write) {
  for (;;) {
    const Status s = write();
    if (s.ok()) return true;
    if (app.ShowError(what, s, {.retry = true, .use_default = true}) !=
        widgets::ErrorChoice::kRetry) {
      return false;
    }
  }
}

}  // namespace vantor::access
