#include "core/app.h"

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
  for (;;) {
    Result<device::DeviceSettings> settings = device::LoadDeviceSettings(data_dir_);
    if (settings.ok()) {
      printer_ = std::make_unique<device::PrintChannel>(std::move(*settings));
      return true;
    }
    switch (ShowError("Cannot read the printer and drive settings", settings.status(),
                      {.retry = true, .use_default = true})) {
      case widgets::ErrorChoice::kRetry:
        continue;
      case widgets::ErrorChoice::kDefault:
        printer_ = std::make_unique<device::PrintChannel>(
            device::BuiltInDeviceSettings(data_dir_));
        return true;
      case widgets::ErrorChoice::kQuit:
        return false;
    }
  }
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
