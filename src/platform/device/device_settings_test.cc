/*
 * Checks how settings text becomes port destinations and drive folders, and how names, numbers and
 * errors are reported. Several tests feed literal text to ParseDeviceSettings under one fixed data
 * directory, which makes the resolved paths predictable. The loading tests go through
 * LoadDeviceSettings with a scratch directory, and two of them change the process-wide PATH around
 * that call to control whether lp can be found. The last tests start from the built-in settings
 * and look up ports, drives and free space.
 */
#include "platform/device/device_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;
using Kind = Destination::Kind;

// Relative paths in the settings are joined to this folder, so "reports/lpt2.prn" is expected as
// /srv/shop/reports/lpt2.prn, while absolute paths stay as written.
const fs::path kData = "/srv/shop";

TEST(DeviceSettingsTest, ReadsEveryKind) {
  // The text mixes the accepted forms on purpose: a comment, a blank line, leading spaces, names
  // in either case, a CRLF line end, quoted words, and a drive letter with and without its colon.
  Result<DeviceSettings> s = ParseDeviceSettings(
      "# comment\n"
      "\n"
      "  lpt1 = DEVICE /dev/usb/lp0\n"
      "LPT2=file reports/lpt2.prn\r\n"
      "LPT3 = command lp -d \"Front Desk\" -o raw\n"
      "COM1 = serial /dev/ttyS0 9600\n"
      "COM2 = serial /dev/ttyUSB0\n"
      "PRN = port LPT3\n"
      "a: = dir /media/floppy\n"
      "B = dir \"my floppy\"\n",
      kData);
  // The pdf lines need a text of their own, since they set LPT2, LPT3, COM1 and PRN again and a
  // name set twice is an error. The kind is written once in capitals to show that its case does
  // not matter.
  Result<DeviceSettings> pdf = ParseDeviceSettings(
      "LPT2 = pdf PDF\nLPT3 = PDF /var/pdf A4\nCOM1 = pdf out Letter\nPRN = port LPT2\n",
      kData);
  ASSERT_OK(s.status());
  EXPECT_EQ(s->port(Port::kLpt1), (Destination{Kind::kDevice, "/dev/usb/lp0", {}, 0}));
  EXPECT_EQ(s->port(Port::kLpt2),
            (Destination{Kind::kFile, "/srv/shop/reports/lpt2.prn", {}, 0}));
  // A command leaves the path empty and keeps its words in argv. The quotes group "Front Desk"
  // into one argument and are then dropped. The bare program name "lp" is not joined to the data
  // directory.
  EXPECT_EQ(
      s->port(Port::kLpt3),
      (Destination{Kind::kCommand, "", {"lp", "-d", "Front Desk", "-o", "raw"}, 0}));
  EXPECT_EQ(s->port(Port::kCom1), (Destination{Kind::kSerial, "/dev/ttyS0", {}, 9600}));
  // With no speed on the line the number stays 0, against 9600 for COM1 above.
  EXPECT_EQ(s->port(Port::kCom2), (Destination{Kind::kSerial, "/dev/ttyUSB0", {}, 0}));
  // A port reference ends up equal to the whole destination it names, not just to its path.
  EXPECT_EQ(s->port(Port::kPrn), s->port(Port::kLpt3));
  EXPECT_EQ(s->drive_a, "/media/floppy");
  EXPECT_EQ(s->drive_b, "/srv/shop/my floppy");
  ASSERT_OK(pdf.status());
  // No paper was given for LPT2, so Letter is expected.
  EXPECT_EQ(pdf->port(Port::kLpt2),
            (Destination{Kind::kPdf, "/srv/shop/PDF", {}, 0, Paper::kLetter, "LPT2"}));
  EXPECT_EQ(pdf->port(Port::kLpt3),
            (Destination{Kind::kPdf, "/var/pdf", {}, 0, Paper::kA4, "LPT3"}));
  EXPECT_EQ(pdf->port(Port::kCom1).paper, Paper::kLetter);
  EXPECT_EQ(pdf->port(Port::kPrn).name, "LPT2");  // named after the port set
}

TEST(DeviceSettingsTest, NamesLeftOutKeepTheirBuiltInSettings) {
  Result<DeviceSettings> s =
      ParseDeviceSettings("LPT1 = command ./bin/print-raw\n", kData);
  ASSERT_OK(s.status());
  // A program written with a folder is resolved against the data directory and loses its "./",
  // unlike the bare "lp" in the test above.
  EXPECT_EQ(s->port(Port::kLpt1).argv,
            std::vector<std::string>{"/srv/shop/bin/print-raw"});
  EXPECT_EQ(s->port(Port::kPrn), s->port(Port::kLpt1));  // PRN follows LPT1
  EXPECT_EQ(s->port(Port::kCom2),
            (Destination{Kind::kFile, "/srv/shop/COM2.PRN", {}, 0}));
  EXPECT_EQ(s->drive_a, "/srv/shop/A");
  EXPECT_EQ(s->drive_b, "/srv/shop/B");
}

TEST(DeviceSettingsTest, PortReferencesFollowEachOther) {
  // COM2 comes before the LPT1 line it depends on, and PRN has no line at all. The references can
  // therefore be followed only once the whole text is read and the built-in PRN setting is taken
  // into account.
  Result<DeviceSettings> s =
      ParseDeviceSettings("COM2 = port PRN\nLPT1 = device /dev/lp0\n", kData);
  ASSERT_OK(s.status());
  EXPECT_EQ(s->port(Port::kCom2).path, "/dev/lp0");  // COM2 -> PRN -> LPT1
}

TEST(DeviceSettingsTest, BadLinesAreNamed) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  const Case kCases[] = {
      {"LPT1 file x\n", "devices.cfg:1: expected NAME = KIND VALUE"},
      {"# ok\n= file x\n", "devices.cfg:2: expected NAME = KIND VALUE"},
      {"\n\nLPT4 = file x\n",
       "devices.cfg:3: unknown port or drive \"LPT4\" (use LPT1, LPT2, LPT3, COM1, COM2, "
       "PRN, "
       "A: or B:)"},
      {"LPT1 =\n", "devices.cfg:1: no setting after \"=\" for LPT1"},
      {"LPT1 = printer x\n",
       "devices.cfg:1: unknown kind \"printer\" (use file, device, serial, command, pdf "
       "or port)"},
      {"LPT1 = dir x\n",
       "devices.cfg:1: unknown kind \"dir\" (use file, device, serial, command, pdf or "
       "port)"},
      {"LPT2 = pdf\n",
       "devices.cfg:1: \"pdf\" takes a folder and, optionally, a4 or letter"},
      {"LPT2 = pdf out a4 wide\n",
       "devices.cfg:1: \"pdf\" takes a folder and, optionally, a4 or letter"},
      {"LPT2 = pdf out legal\n",
       "devices.cfg:1: unknown paper \"legal\" (use a4 or letter)"},
      {"A: = file x\n", "devices.cfg:1: unknown kind \"file\" for drive A: (use dir)"},
      {"A: = dir\n", "devices.cfg:1: \"dir\" takes one folder"},
      {"LPT1 = file\n", "devices.cfg:1: \"file\" takes one path"},
      {"LPT1 = file a b\n", "devices.cfg:1: \"file\" takes one path"},
      {"LPT1 = device \"\"\n", "devices.cfg:1: \"device\" takes one path"},
      {"COM1 = serial /dev/ttyS0 9600 8N1\n",
       "devices.cfg:1: \"serial\" takes a path and, optionally, a speed"},
      {"COM1 = serial /dev/ttyS0 1234\n",
       "devices.cfg:1: unsupported speed \"1234\" (use 1200, 2400, 4800, 9600, 19200, "
       "38400, "
       "57600 or 115200)"},
      {"LPT1 = command\n", "devices.cfg:1: \"command\" needs a program"},
      {"LPT1 = command \"lp -o raw\n", "devices.cfg:1: unterminated quote"},
      {"PRN = port LPT9\n", "devices.cfg:1: unknown port \"LPT9\""},
      {"PRN = port\n", "devices.cfg:1: \"port\" takes one port name"},
      {"PRN = port PRN\n", "devices.cfg:1: PRN cannot refer to itself"},
      {"LPT1 = port LPT2\nLPT2 = port LPT1\n",
       "devices.cfg:1: the \"port\" settings of LPT1 run in a loop"},
      {"LPT1 = port PRN\n", "devices.cfg:1: the \"port\" settings of LPT1 run in a loop"},
      {"LPT1 = file a\n# x\nlpt1 = file b\n",
       "devices.cfg:3: LPT1 is set twice (first on line 1)"},
      {"B: = dir x\nb = dir y\n", "devices.cfg:2: B: is set twice (first on line 1)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<DeviceSettings> got = ParseDeviceSettings(c.text, kData);
    // A text that parses has no error to compare, so this ends the whole test and the remaining
    // cases do not run.
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.status().IsInvalidArgument());
    EXPECT_EQ(got.status().message(), c.want);
  }
}

TEST(DeviceSettingsTest, DefaultTextReadsBack) {
  // Both variants of the default text must parse, and they differ in what LPT1, and with it PRN,
  // turns into.
  for (bool spooler : {true, false}) {
    SCOPED_TRACE(spooler);
    Result<DeviceSettings> s =
        ParseDeviceSettings(DefaultDeviceSettingsText(spooler), kData);
    ASSERT_OK(s.status());
    Destination lpt1 = spooler ? Destination{Kind::kCommand, "", {"lp", "-o", "raw"}, 0}
                               : Destination{Kind::kFile, "/srv/shop/LPT1.PRN", {}, 0};
    EXPECT_EQ(s->port(Port::kLpt1), lpt1);
    EXPECT_EQ(s->port(Port::kPrn), lpt1);
    EXPECT_EQ(s->port(Port::kCom1).path, "/srv/shop/COM1.PRN");
    EXPECT_EQ(s->drive_a, "/srv/shop/A");
  }
}

TEST(DeviceSettingsTest, FirstStartWritesTheDefaultsAndMakesTheDriveFolders) {
  testing::ScratchDir dir;
  // The value is copied before setenv, which may invalidate the pointer that getenv returned. The
  // null check matters because a std::string cannot be built from a null pointer.
  std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", dir.path().c_str(), 1);  // no lp here
  Result<DeviceSettings> s = LoadDeviceSettings(dir.path());
  // PATH is put back before the first assertion, since a failing ASSERT returns at once and would
  // leave the changed value to later tests.
  setenv("PATH", saved_path.c_str(), 1);
  ASSERT_OK(s.status());
  EXPECT_EQ(dir.Read("devices.cfg"), DefaultDeviceSettingsText(false));
  EXPECT_EQ(s->port(Port::kLpt1).path, dir / "LPT1.PRN");
  EXPECT_TRUE(fs::is_directory(dir / "A"));
  EXPECT_TRUE(fs::is_directory(dir / "B"));
}

TEST(DeviceSettingsTest, FirstStartUsesTheSpoolerWhenLpIsInstalled) {
  testing::ScratchDir dir;
  fs::create_directory(dir / "bin");
  // The mode makes the script executable, as a program found through PATH must be.
  dir.Write("bin/lp", "#!/bin/sh\ncat >/dev/null\n", 0755);
  std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
  // PATH holds only this folder, so the result does not depend on whether the machine has its own
  // lp.
  setenv("PATH", (dir / "bin").c_str(), 1);
  Result<DeviceSettings> s = LoadDeviceSettings(dir.path());
  setenv("PATH", saved_path.c_str(), 1);
  ASSERT_OK(s.status());
  EXPECT_EQ(s->port(Port::kLpt1).argv, (std::vector<std::string>{"lp", "-o", "raw"}));
}

TEST(DeviceSettingsTest, LoadsAnExistingFileInAnyCase) {
  testing::ScratchDir dir;
  // The second line lacks its path. The expected message names the file as DEVICES.CFG, the
  // spelling on disk, and not as devices.cfg.
  dir.Write("DEVICES.CFG", "LPT2 = device /dev/usb/lp1\nCOM1 = serial\n");
  Result<DeviceSettings> s = LoadDeviceSettings(dir.path());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.status().message(),
            "DEVICES.CFG:2: \"serial\" takes a path and, optionally, a speed");
  dir.Write("DEVICES.CFG", "LPT2 = device /dev/usb/lp1\n");
  s = LoadDeviceSettings(dir.path());
  ASSERT_OK(s.status());
  EXPECT_EQ(s->port(Port::kLpt2).path, "/dev/usb/lp1");
  EXPECT_EQ(dir.Read("devices.cfg"), "<missing>");  // nothing written beside it
}

TEST(DeviceSettingsTest, NamesPortsAndDrives) {
  // Spaces around the name and its letter case are ignored.
  EXPECT_EQ(ParsePort(" com2 "), Port::kCom2);
  EXPECT_EQ(ParsePort("prn"), Port::kPrn);
  EXPECT_EQ(ParsePort("LPT4"), std::nullopt);
  EXPECT_EQ(ParsePort(""), std::nullopt);
  DeviceSettings s = BuiltInDeviceSettings(kData);
  // Drives can be asked for by letter or by number, with 2 meaning B:. Anything beyond the two is
  // an InvalidArgument.
  EXPECT_EQ(*s.Drive("a:"), "/srv/shop/A");
  EXPECT_EQ(*s.Drive(2), "/srv/shop/B");
  EXPECT_TRUE(s.Drive("C:").status().IsInvalidArgument());
  EXPECT_TRUE(s.Drive(3).status().IsInvalidArgument());
}

TEST(DeviceSettingsTest, FloppyFreeSpaceFailsToTheKnownFigures) {
  testing::ScratchDir dir;
  DeviceSettings s = BuiltInDeviceSettings(dir.path());  // folders A and B not made
  // While the folders are missing each drive has its own fixed figure, and the one for drive 2 is
  // twice 65535.
  EXPECT_EQ(FloppyFreeBytes(s, 1), 65535u);
  EXPECT_EQ(FloppyFreeBytes(s, 2), 131070u);
  fs::create_directory(dir / "A");
  // With the folder in place the real figure depends on the machine, so the test can only check
  // that the fixed one is gone.
  EXPECT_NE(FloppyFreeBytes(s, 1), 65535u);
}

}  // namespace
}  // namespace vantor::device
