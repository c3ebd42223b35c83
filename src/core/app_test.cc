#include "core/app.h"

#include <gtest/gtest.h>

#include "platform/term/headless.h"
#include "testutil/testutil.h"

namespace vantor::core {
namespace {

struct Fixture {
  Fixture() {
    auto fake = std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 12, 22), 9 * 3600);
    auto b = std::make_unique<term::HeadlessBackend>(*fake);
    backend = b.get();
    app = std::make_unique<App>(std::move(b), std::move(fake), "/tmp");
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

}  // namespace
}  // namespace vantor::core
