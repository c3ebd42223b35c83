#include "core/app.h"

#include <utility>

namespace vantor::core {

App::App(std::unique_ptr<term::Backend> backend, std::unique_ptr<term::Clock> clock,
         std::filesystem::path data_dir)
    : clock_(std::move(clock)),
      backend_(std::move(backend)),
      data_dir_(std::move(data_dir)),
      keyboard_(*backend_, *clock_, [this] { backend_->Present(grid_); }),
      ui_(grid_, keyboard_, colour_, *backend_, *clock_) {}

Status App::SetColour(std::string_view text) {
  Result<term::ColourSetting> parsed = term::ColourSetting::Parse(text, colour_);
  if (!parsed.ok()) return parsed.status();
  colour_ = *parsed;
  return Status::Ok();
}

widgets::ErrorChoice App::ShowError(std::string_view what, const Status& status,
                                    const widgets::ErrorBoxOptions& options) {
  const widgets::ErrorChoice choice =
      widgets::ShowErrorBox(ui_, what, status.message(), options);
  if (choice == widgets::ErrorChoice::kQuit) quitting_ = true;
  return choice;
}

}  // namespace vantor::core
