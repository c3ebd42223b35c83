/*
 * Checks App from the outside: each test builds one over a headless backend and a fake clock,
 * queues a key script, calls App, and then looks at results, frames and files on disk. The early
 * tests use Fixture and read the last frame. The damaged-table tests use NewApp, whose backend
 * keeps a screen for each key read, so they can count boxes as well as read them. Keys must be
 * queued before the call that waits for them, as that call runs the whole dialogue before it
 * returns.
 */
#include "core/app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app_testing.h"
#include "platform/device/pdf_render.h"
#include "platform/table/table.h"
#include "platform/term/headless.h"
#include "testutil/pdf_tools_testing.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::core {
namespace {

// The backend takes a reference to the clock, so the clock is made first. Moving the unique_ptr
// into App leaves the clock object where it was, and the reference stays good. `backend` is a
// plain pointer to what App owns and is valid only as long as `app` is.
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

// Nothing here calls Present, so the text can reach the frame only through the wait in Inkey.
// Writing at column 4 is why the expected row starts with four blanks.
TEST(AppTest, KeyboardPresentsGridBeforeWaiting) {
  Fixture f;
  f.app->grid().Write(3, 4, "hello", 0x1F);
  ASSERT_OK(f.backend->AddKeys("Esc"));
  EXPECT_EQ(f.app->keyboard().Inkey(0), term::key::kEscape);
  EXPECT_EQ(f.backend->frame().RowText(3), "    hello");
  EXPECT_EQ(f.app->clock().Today(), *value::Date::FromYmd(2026, 12, 22));
}

// The first pair of the text is the standard colour: W on B is Attr(7, 1). Q names no colour, and
// the second check shows that the failed call changed nothing.
TEST(AppTest, SetColourKeepsSettingOnBadText) {
  Fixture f;
  ASSERT_OK(f.app->SetColour("W/B,R/W"));
  EXPECT_EQ(f.app->colour().standard(), term::Attr(7, 1));
  EXPECT_FALSE(f.app->SetColour("Q/B").ok());
  EXPECT_EQ(f.app->colour().standard(), term::Attr(7, 1));
}

TEST(AppTest, QuitFromErrorBoxMarksProgramEnding) {
  Fixture f;
  // Both boxes are fed from this one script. The first takes Right and Enter, moving from Quit to
  // Retry; the second takes the last Enter on Quit, where the highlight starts.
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
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // StartDevices reads it.
    std::ofstream(dir / "devices.cfg") << "LPT9 = file x\n";
    Fixture f(dir.path());
    ASSERT_OK(f.backend->AddKeys("'d'"));
    EXPECT_TRUE(f.app->StartDevices());  // built-in settings
    EXPECT_NE(f.backend->frame().ToString().find("devices.cfg:1"), std::string::npos);
    EXPECT_NE(f.app->printer(), nullptr);
  }
  {
    // A second program over the same directory meets the same bad line, since choosing the
    // built-in settings did not replace the file.
    Fixture f(dir.path());
    ASSERT_OK(f.backend->AddKeys("'q'"));
    EXPECT_FALSE(f.app->StartDevices());
    EXPECT_TRUE(f.app->quitting());
    EXPECT_EQ(f.app->printer(), nullptr);
  }
}

TEST(AppTest, PdfJobsTakeTheProgramsClockAndCompressedPrintString) {
  if (!device::PdfBuiltIn()) GTEST_SKIP() << "built without PDF output";
  ScratchDir dir;
  std::filesystem::create_directory(dir / "PDF");
  std::ofstream(dir / "devices.cfg") << "LPT1 = pdf PDF\n";
  Fixture f(dir.path());
  ASSERT_TRUE(f.app->StartDevices());
  // Set after StartDevices, so the print channel has to pick up the current string when it prints;
  // a copy taken at start would still be empty.
  f.app->XP_COMPRES = "\x1B\x0F";
  device::PrintChannel& printer = *f.app->printer();
  printer.set_console(false);
  ASSERT_OK(printer.SetPrinter(true));
  // 104 characters: too wide for 80 columns, but within the 132 of compressed print.
  const std::string wide = std::string(100, '=') + " END";
  ASSERT_OK(printer.Print(f.app->XP_COMPRES));
  ASSERT_OK(printer.PrintLine(wide));
  // Switching the printer off ends the job, so the PDF is looked for only after this. Its name
  // comes from the fake clock: 22 December 2026, 09:00:00.
  ASSERT_OK(printer.SetPrinter(false));
  const std::filesystem::path pdf = dir / "PDF/LPT1-20261222-090000.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (!vantor::testing::HaveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  // One line: 80 columns would have broken it.
  EXPECT_NE(vantor::testing::PdfText(pdf, 72.0 * 8 / 132).value_or("").find(wide),
            std::string::npos);
}

using vantor::testing::ReadFileBytes;

// Three items, then a header that counts five: the file every case below
// starts from.
std::string MakeDamagedItems(const std::filesystem::path& dir) {
  const std::string path = (dir / "ITEMS.DBF").string();
  EXPECT_OK(table::Table::Create(path, {{"PROD", value::Type::kChar, 10, 0}}));
  auto t = table::Table::Open(path);
  EXPECT_OK(t.status());
  for (const char* prod : {"tea", "jam", "oats"}) {
    EXPECT_OK((*t)->AppendBlank());
    EXPECT_OK((*t)->Put(0, value::Value::Char(prod)));
  }
  EXPECT_OK((*t)->Close());
  // Opening for both reading and writing keeps the contents; writing alone would empty the file.
  // Offset 4 is the low byte of the record count in a DBF header, so the count goes from 3 to 5
  // while three records remain.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4);
  f.put('\x05');
  // Closed before the bytes are read back, or the changed count could still be in the stream's
  // buffer.
  f.close();
  return ReadFileBytes(path);
}

TEST(AppTest, DamagedTableAsksOnceToOpenReadOnlyRepairOrQuit) {
  struct Case {
    const char* what;
    const char* keys;
    App::Outcome outcome;
    bool repaired;
  };
  // The Enter after 'r' answers the note about the repair. The Enter after 'q' is a spare: a
  // second box would read it and add a screen, which the count after Quit would show.
  const Case kCases[] = {
      {"read only", "'o'", App::Outcome::kDone, false},
      {"repair", "'r' Enter", App::Outcome::kDone, true},
      {"quit", "'q' Enter", App::Outcome::kQuit, false},
  };
  // Each case gets its own directory and App, because a read-only answer is remembered for the run
  // and a repair changes the file.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string damaged = MakeDamagedItems(dir.path());
    testing::RecordingBackend* backend;
    auto app = testing::NewApp(dir.path(), backend);
    testing::TypeKeys(*backend, c.keys);
    const std::string path = dir / "ITEMS.DBF";
    auto use = [&] { return app->areas().Use(path); };
    EXPECT_EQ(app->Retrying("Cannot open ITEMS.DBF", use, false), c.outcome);
    ASSERT_FALSE(backend->screens.empty());
    const term::Grid& box = backend->screens.front();
    EXPECT_TRUE(testing::Shows(box, "Damaged table (Repair keeps a copy of it)"));
    EXPECT_TRUE(testing::Shows(box, "ITEMS.DBF: the header says 5 records, the file"));
    EXPECT_TRUE(testing::Shows(box, " Quit    Open Read-Only    Repair "));
    // The work areas stamp the system's date, and so does the copy's name.
    std::string copy = path + ".damaged-none";
    // When no copy is found, `copy` keeps its made-up name, and the check below that it does not
    // exist then means that no copy was made.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename().string().starts_with("ITEMS.DBF.damaged-")) {
        copy = e.path().string();
      }
    }
    if (c.repaired) {
      EXPECT_TRUE(testing::Shows(backend->screens.back(),
                                 "ITEMS.DBF was repaired; the damaged file is kept"));
      EXPECT_EQ(ReadFileBytes(copy), damaged);
      // The repair goes by the three records present, not the five in the header, and the Put that
      // follows shows that the table can be written again.
      EXPECT_EQ(app->areas().Current().table().RecCount(), 3);
      EXPECT_OK(app->areas().Current().Put(0, value::Value::Char("rice")));
    } else {
      EXPECT_EQ(ReadFileBytes(path), damaged);
      EXPECT_FALSE(std::filesystem::exists(copy));
    }
    if (c.outcome == App::Outcome::kQuit) {
      EXPECT_TRUE(app->quitting());
      EXPECT_EQ(backend->screens.size(), 1u);  // no second box after Quit
      continue;
    }
    EXPECT_FALSE(app->quitting());
    if (!c.repaired) {
      // Read-only: a change is refused with the reason; the next open of
      // the table asks no more.
      EXPECT_EQ(app->areas().Current().Put(0, value::Value::Char("rice")).message(),
                "ITEMS.DBF is open for reading only");
      // The script is used up by now, so an unchanged number of screens means that the second open
      // asked nothing.
      const size_t keys_read = backend->screens.size();
      EXPECT_EQ(app->Retrying("Cannot open ITEMS.DBF", use, false), App::Outcome::kDone);
      EXPECT_EQ(backend->screens.size(), keys_read);
      EXPECT_EQ(app->areas().Current().table().RecCount(), 3);
      EXPECT_EQ(ReadFileBytes(path), damaged);
    }
    EXPECT_OK(app->areas().CloseAll());
  }
}

// What an open mends (here a count one short, as a crash between an
// append's two writes leaves it) is shown once in the run.
TEST(AppTest, WhatATableOpenMendedIsShownOnce) {
  ScratchDir dir;
  MakeDamagedItems(dir.path());
  {
    std::fstream f(dir / "ITEMS.DBF", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4);
    // Replaces the 5 with 2, which is below the three records present. A count too low is mended
    // by the open itself, while one too high brings up the damage box.
    f.put('\x02');
  }
  testing::RecordingBackend* backend;
  auto app = testing::NewApp(dir.path(), backend);
  testing::TypeKeys(*backend, "Enter");
  const std::string path = dir / "ITEMS.DBF";
  auto use = [&] { return app->areas().Use(path); };
  ASSERT_EQ(app->Retrying("Cannot open ITEMS.DBF", use, false), App::Outcome::kDone);
  ASSERT_EQ(backend->screens.size(), 1u);
  EXPECT_TRUE(testing::Shows(backend->screens[0], "Please note"));
  EXPECT_TRUE(testing::Shows(backend->screens[0], "ITEMS.DBF: the header counted 2"));
  EXPECT_TRUE(testing::Shows(backend->screens[0], " OK "));
  EXPECT_FALSE(testing::Shows(backend->screens[0], " Quit "));
  EXPECT_EQ(app->areas().Current().table().RecCount(), 3);
  // Opens the same table again with no key queued; the single screen kept so far must stay the
  // only one.
  ASSERT_EQ(app->Retrying("Cannot open ITEMS.DBF", use, false), App::Outcome::kDone);
  EXPECT_EQ(backend->screens.size(), 1u);
  EXPECT_FALSE(app->quitting());
}

}  // namespace
}  // namespace vantor::core
