#include "core/app.h"

#include <optional>
#include <utility>

#include "platform/device/device_settings.h"

namespace vantor::core {

App::App(std::unique_ptr<term::Backend> backend, std::unique_ptr<term::Clock> clock,
         std::filesystem::path data_dir)
    : clock_(std::move(clock)),
      backend_(std::move(backend)),
      data_dir_(std::move(data_dir)),
      keyboard_(*backend_, *clock_, [this] { backend_->Present(grid_); }),
      ui_(grid_, keyboard_, colour_, *backend_, *clock_) {}

bool App::StartDevices() {
  std::optional<device::DeviceSettings> settings;
  const Outcome outcome = Retrying(
      "Cannot read the printer and drive settings",
      Keeping(settings, [&] { return device::LoadDeviceSettings(data_dir_); }), true);
  if (outcome == Outcome::kQuit) return false;
  if (outcome == Outcome::kDefault) settings = device::BuiltInDeviceSettings(data_dir_);
  printer_ = std::make_unique<device::PrintChannel>(std::move(*settings));
  return true;
}

App::Outcome App::Retrying(std::string_view what, const std::function<Status()>& op,
                           bool offer_default) {
  for (;;) {
    const Status s = op();
    if (s.ok()) return Outcome::kDone;
    switch (ShowError(what, s, {.retry = true, .use_default = offer_default})) {
      case widgets::ErrorChoice::kRetry:
        continue;
      case widgets::ErrorChoice::kDefault:
        return Outcome::kDefault;
      case widgets::ErrorChoice::kQuit:
        return Outcome::kQuit;
    }
  }
}

bool App::RetryOrSkip(std::string_view what, const std::function<Status()>& op) {
  return Retrying(what, op, true) == Outcome::kDone;
}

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
