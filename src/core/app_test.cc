#include "core/app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/term/headless.h"
#include "testutil/scratch_dir.h"
#include "testutil/testutil.h"

namespace vantor::core {
namespace {

struct Fixture {
  explicit Fixture(std::filesystem::path dir = "/tmp") {
    auto fake =
        std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 12, 22), 9 * 3600);
    auto b = std::make_unique<term::HeadlessBackend>(*fake);
    backend = b.get();
    app = std::make_unique<App>(std::move(b), std::move(fake), std::move(dir));
  }
  term::HeadlessBackend* backend;
  std::unique_ptr<App> app;
};

TEST(AppTest, KeyboardPresentsGridBeforeWaiting) {
  Fixture f;
  f.app->grid().Write(3, 4, "hello", 0x1F);
  ASSERT_OK(f.backend->AddKeys("Esc"));
  EXPECT_EQ(f.app->keyboard().Inkey(0), term::key::kEscape);
  EXPECT_EQ(f.backend->frame().RowText(3), "    hello");
  EXPECT_EQ(f.app->clock().Today(), *value::Date::FromYmd(2026, 12, 22));
}

TEST(AppTest, SetColourKeepsSettingOnBadText) {
  Fixture f;
  ASSERT_OK(f.app->SetColour("W/B,R/W"));
  EXPECT_EQ(f.app->colour().standard(), term::Attr(7, 1));
  EXPECT_FALSE(f.app->SetColour("Q/B").ok());
  EXPECT_EQ(f.app->colour().standard(), term::Attr(7, 1));
}

TEST(AppTest, QuitFromErrorBoxMarksProgramEnding) {
  Fixture f;
  ASSERT_OK(f.backend->AddKeys("Right Enter Enter"));
  EXPECT_EQ(f.app->ShowError("Cannot open file", Status::IOError("x"), {.retry = true}),
            widgets::ErrorChoice::kRetry);
  EXPECT_FALSE(f.app->quitting());
  EXPECT_EQ(f.app->ShowError("Cannot open file", Status::IOError("x"), {.retry = true}),
            widgets::ErrorChoice::kQuit);
  EXPECT_TRUE(f.app->quitting());
}

using vantor::testing::ScratchDir;

TEST(AppTest, StartDevicesWritesDefaultsOnFirstStart) {
  ScratchDir dir;
  Fixture f(dir.path());
  EXPECT_TRUE(f.app->StartDevices());
  ASSERT_NE(f.app->printer(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir / "devices.cfg"));
}

TEST(AppTest, BadDeviceSettingsOfferRetryDefaultAndQuit) {
  ScratchDir dir;
  {
    std::ofstream(dir / "devices.cfg") << "LPT9 = file x\n";
    Fixture f(dir.path());
    ASSERT_OK(f.backend->AddKeys("'d'"));
    EXPECT_TRUE(f.app->StartDevices());  // built-in settings
    EXPECT_NE(f.backend->frame().ToString().find("devices.cfg:1"), std::string::npos);
    EXPECT_NE(f.app->printer(), nullptr);
  }
  {
    Fixture f(dir.path());
    ASSERT_OK(f.backend->AddKeys("'q'"));
    EXPECT_FALSE(f.app->StartDevices());
    EXPECT_TRUE(f.app->quitting());
    EXPECT_EQ(f.app->printer(), nullptr);
  }
}

}  // namespace
}  // namespace vantor::core
