/*
 * Drives a PrintChannel against real destinations in a temporary folder (plain files, shell
 * scripts as print commands, device nodes and a pseudo terminal) and compares the bytes that
 * arrive and the Status texts. The usual path is to change a port in the fixture's settings, make
 * a channel from them, select the port, switch printer output on and print. Order matters twice: a
 * port must be set before its channel is made, and the job must have ended, or the report file
 * been left, before the result is read back. Failure tests compare whole messages where they can,
 * so the wording and the port prefix are part of what is checked.
 */
#include "platform/device/print_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/device/pdf_render.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;
using Kind = Destination::Kind;
using FileMode = PrintChannel::FileMode;

Destination FileAt(const fs::path& p) { return Destination{Kind::kFile, p, {}, 0}; }
Destination DeviceAt(const fs::path& p) { return Destination{Kind::kDevice, p, {}, 0}; }
Destination Command(std::vector<std::string> argv) {
  return Destination{Kind::kCommand, "", std::move(argv), 0};
}

// Every port a file of the temporary folder ("LPT1.PRN" ...); tests put
// other destinations in place before making the channel.
class PrintChannelTest : public ::testing::Test {
 protected:
  PrintChannelTest() : settings_(BuiltInDeviceSettings(dir_.path())) {}

  // Changes only this port's entry. The channel takes its settings by value, so a change made
  // after Channel() does not reach a channel that already exists.
  void SetPort(Port port, Destination d) {
    settings_.ports[static_cast<int>(port)] = std::move(d);
  }
  // A shell script in the folder, run by the channel as a print command.
  std::string Script(std::string_view name, std::string_view body, mode_t mode = 0755) {
    // The interpreter line is added here, so `body` holds commands only. Passing mode 0644 gives a
    // script that exists but has no execute permission, which the failure tests rely on.
    return dir_.Write(name, "#!/bin/sh\n" + std::string(body), mode).string();
  }
  // PrintChannel can be neither copied nor moved; this compiles because the returned temporary is
  // built directly in the caller's variable.
  PrintChannel Channel() { return PrintChannel(settings_); }

  // Must stay declared before settings_: members are initialized in declaration order, and
  // settings_ is built from this folder's path.
  testing::ScratchDir dir_;
  DeviceSettings settings_;
};

TEST_F(PrintChannelTest, FileDestinationGetsTheBytesAsProduced) {
  PrintChannel ch = Channel();
  ch.set_console(false);
  ASSERT_OK(ch.SetPrinter(true));
  ASSERT_OK(ch.PrintLine("SALES REPORT"));
  // The length is given because a string made from the bare literal would stop at the zero byte
  // and lose the third byte.
  ASSERT_OK(ch.Print(std::string("\x1b\x45\x00", 3)));  // a control string, code 0 kept
  ASSERT_OK(ch.PrintLine("\xC4\xC4\xB3 caf\x82"));      // code page 437 as is
  ASSERT_OK(ch.Eject());
  ASSERT_OK(ch.PrintLine(""));
  ASSERT_OK(ch.SetPrinter(false));
  // The explicit 17 is CR LF (2), the heading (12) and the control string (3), again to keep the
  // zero byte. The CR LF at the very end comes from PrintLine("").
  const std::string first_job =
      std::string("\r\nSALES REPORT\x1b\x45\x00", 17) + "\r\n\xC4\xC4\xB3 caf\x82\f\r\n";
  EXPECT_EQ(dir_.Read("LPT1.PRN"), first_job);

  ASSERT_OK(ch.SetPrinter(true));  // a second job is added to the end
  ASSERT_OK(ch.PrintLine("AGAIN"));
  ASSERT_OK(ch.SetPrinter(false));
  EXPECT_EQ(dir_.Read("LPT1.PRN"), first_job + "\r\nAGAIN");
}

TEST_F(PrintChannelTest, SwitchesDecideWhereOutputGoes) {
  PrintChannel ch = Channel();
  std::string screen;
  ch.set_echo([&](std::string_view bytes) { screen.append(bytes); });

  ASSERT_OK(ch.PrintLine("screen only"));  // starts with printer off, console on
  ASSERT_OK(ch.SetPrinter(true));
  ASSERT_OK(ch.PrintLine("both"));
  ch.set_console(false);
  ASSERT_OK(ch.PrintLine("printer only"));
  ASSERT_OK(ch.Eject());  // never on the screen
  ch.set_console(true);
  ASSERT_OK(ch.SetPrinter(false));
  ASSERT_OK(ch.Eject());  // goes to the printer even with printer output off
  // The eject above started a job while printer output was off, so no switching off will end it;
  // without this call the file could be read before it is closed.
  ASSERT_OK(ch.EndJob());

  EXPECT_EQ(screen, "\r\nscreen only\r\nboth");
  // The two form feeds come from different jobs: one ended by SetPrinter(false), the other by
  // EndJob() and added to the end of the same file.
  EXPECT_EQ(dir_.Read("LPT1.PRN"), "\r\nboth\r\nprinter only\f\f");
}

TEST_F(PrintChannelTest, CommandGetsEachJobOnItsInput) {
  fs::path out = dir_ / "received";
  // The script writes its JOB: mark once per start, so the number of marks in the received file
  // shows how many times the command was run.
  SetPort(Port::kLpt2,
          Command({Script("print.sh", "printf 'JOB:' >> \"$1\"\ncat >> \"$1\"\n"),
                   out.string()}));
  PrintChannel ch = Channel();
  ch.set_console(false);
  ASSERT_OK(ch.SelectPort("lpt2"));
  ASSERT_OK(ch.SetPrinter(true));
  ASSERT_OK(ch.PrintLine("LINE 1"));
  ASSERT_OK(ch.Print("\x1b\x0f"));
  ASSERT_OK(ch.Eject());
  ASSERT_OK(ch.SetPrinter(false));  // the job ends: the command sees end of input
  EXPECT_EQ(dir_.Read("received"), "JOB:\r\nLINE 1\x1b\x0f\f");

  ASSERT_OK(ch.SetPrinter(true));
  ASSERT_OK(ch.PrintLine("LINE 2"));
  ASSERT_OK(ch.SelectPort("LPT1"));  // moving elsewhere ends the job too
  // Read at once with no delay: SelectPort returns only after the command has been waited for, so
  // its output is complete by then.
  EXPECT_EQ(dir_.Read("received"), "JOB:\r\nLINE 1\x1b\x0f\fJOB:\r\nLINE 2");
}

TEST_F(PrintChannelTest, CommandArgumentsNeverPassThroughAShell) {
  fs::path out = dir_ / "args";
  // The first argument names the result file and the rest are written in brackets, which makes
  // their boundaries visible. The final cat takes in the job, so the command does not quit while
  // the channel is still writing.
  std::string script =
      Script("args.sh",
             "out=$1; shift\n"
             "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$out\"\n"
             "cat > /dev/null\n");
  // A shell would treat these four differently: split the first at its blank, run the second, end
  // a command at the third and expand the last to file names.
  SetPort(Port::kLpt1,
          Command({script, out.string(), "a b", "$(touch pwned)", ";", "*"}));
  PrintChannel ch = Channel();
  ASSERT_OK(ch.SelectPort(Port::kLpt1));  // from PRN, which got LPT1's old setting
  ASSERT_OK(ch.SetPrinter(true));
  ch.set_console(false);
  ASSERT_OK(ch.PrintLine("x"));
  ASSERT_OK(ch.SetPrinter(false));
  EXPECT_EQ(dir_.Read("args"), "[a b][$(touch pwned)][;][*]");
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(PrintChannelTest, FailingCommandIsReported) {
  // The script reads its whole input before failing, so PrintLine succeeds and the bad exit status
  // can only come to light when the job ends.
  std::string script =
      Script("fail.sh", "cat > /dev/null\necho 'out of paper' >&2\nexit 3\n");
  SetPort(Port::kLpt1, Command({script}));
  PrintChannel ch = Channel();
  ASSERT_OK(ch.SelectPort(Port::kLpt1));  // from PRN, which got LPT1's old setting
  ASSERT_OK(ch.SetPrinter(true));
  ch.set_console(false);
  ASSERT_OK(ch.PrintLine("x"));
  Status s = ch.SetPrinter(false);
  EXPECT_TRUE(s.IsIOError());
  // The message joins the port name, the program, the exit status and what the command wrote to
  // standard error, without its final line feed.
  EXPECT_EQ(s.message(),
            "LPT1: print command " + script + " failed (exit status 3): out of paper");
  EXPECT_OK(ch.EndJob());  // reported once, then the channel is ready for a new job
}

TEST_F(PrintChannelTest, CommandThatStopsReadingFailsTheJob) {
  SetPort(Port::kLpt1, Command({Script("quit.sh", "exit 2\n")}));
  PrintChannel ch = Channel();
  ASSERT_OK(ch.SelectPort(Port::kLpt1));  // from PRN, which got LPT1's old setting
  ASSERT_OK(ch.SetPrinter(true));
  ch.set_console(false);
  // A short write could rest in the pipe's buffer and succeed although nobody reads it. One of
  // 1,048,576 bytes cannot finish without a reader, so this very call must fail.
  const std::string page(1 << 20, 'x');  // more than a pipe holds
  Status first = ch.Print(page);
  ASSERT_TRUE(first.IsIOError());
  EXPECT_NE(first.message().find("failed (exit status 2)"), std::string::npos)
      << first.ToString();
  EXPECT_EQ(ch.PrintLine("more").message(), first.message());  // the job stays failed
  EXPECT_EQ(ch.SetPrinter(false).message(), first.message());
}

TEST_F(PrintChannelTest, ReadyTestsTheDestination) {
  std::string not_executable = Script("noexec.sh", "cat >/dev/null\n", 0644);
  std::string printer = Script("ok.sh", "cat >/dev/null\n");
  struct Case {
    std::string_view what;
    Destination d;
    std::string want;  // "" when ready
  };
  // The file case is ready although LPT1.PRN has not been created; a missing folder is what makes
  // a file destination unready. A command name without a slash is looked up on PATH.
  const std::vector<Case> kCases = {
      {"file", FileAt(dir_ / "LPT1.PRN"), ""},
      {"device", DeviceAt("/dev/null"), ""},
      {"command", Command({printer}), ""},
      {"command on PATH", Command({"sh", "-c", "cat"}), ""},
      {"missing device", DeviceAt(dir_ / "lp0"),
       "LPT1: cannot open " + (dir_ / "lp0") + ": No such file or directory"},
      {"missing serial line", Destination{Kind::kSerial, dir_ / "ttyS9", {}, 9600},
       "LPT1: cannot open " + (dir_ / "ttyS9") + ": No such file or directory"},
      {"file in a missing folder", FileAt(dir_ / "gone/LPT1.PRN"),
       "LPT1: no folder " + (dir_ / "gone") + ": No such file or directory"},
      {"command not executable", Command({not_executable}),
       "LPT1: program " + not_executable + " may not be run"},
      {"command missing", Command({"vantor-no-such-print-command"}),
       "LPT1: no program vantor-no-such-print-command on PATH"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetPort(Port::kLpt1, c.d);
    PrintChannel ch = Channel();
    ASSERT_OK(ch.SelectPort(Port::kLpt1));  // from PRN, which got LPT1's old setting
    Status s = ch.TestReady();
    EXPECT_EQ(s.ok() ? "" : s.message(), c.want);
    EXPECT_EQ(ch.Ready(), c.want.empty());
  }
}

TEST_F(PrintChannelTest, UnreadyDestinationFailsTheJob) {
  std::string not_executable = Script("noexec.sh", "cat >/dev/null\n", 0644);
  // This script may be executed, so it passes the permission check, but its interpreter does not
  // exist and the failure appears only when the system tries to start it.
  std::string bad_interpreter =
      dir_.Write("badsh.sh", "#!/nonexistent/sh\ncat >/dev/null\n", 0755).string();
  struct Case {
    std::string_view what;
    Destination d;
    std::string want;
  };
  // /dev/null can be opened, so the serial case fails one step later, when terminal settings are
  // asked of something that is not a terminal.
  const Case kCases[] = {
      {"missing device", DeviceAt(dir_ / "lp0"),
       "LPT1: cannot open " + (dir_ / "lp0") + ": No such file or directory"},
      {"not a serial line", Destination{Kind::kSerial, "/dev/null", {}, 0},
       "LPT1: not a serial line: /dev/null: Inappropriate ioctl for device"},
      {"command not executable", Command({not_executable}),
       "LPT1: print command " + not_executable + " cannot start: program " +
           not_executable + " may not be run"},
      {"command that cannot start", Command({bad_interpreter}),
       "LPT1: print command " + bad_interpreter +
           " cannot start: No such file or directory"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetPort(Port::kLpt1, c.d);
    PrintChannel ch = Channel();
    ASSERT_OK(ch.SelectPort(Port::kLpt1));  // from PRN, which got LPT1's old setting
    ch.set_console(false);
    // Succeeds even for a broken destination, because nothing is opened until the job's first
    // byte; the error therefore belongs to PrintLine below.
    ASSERT_OK(ch.SetPrinter(true));
    Status s = ch.PrintLine("x");
    EXPECT_EQ(s.message(), c.want);
    EXPECT_EQ(ch.Eject().message(), c.want);  // nothing more is tried in this job
    EXPECT_EQ(ch.SetPrinter(false).message(), c.want);
    EXPECT_OK(ch.EndJob());
  }
}

TEST_F(PrintChannelTest, ReadyTestsTheTargetInUseAtTheMoment) {
  SetPort(Port::kCom2, DeviceAt(dir_ / "missing-drawer"));
  PrintChannel ch = Channel();
  EXPECT_TRUE(ch.Ready());  // PRN: the file LPT1.PRN
  ASSERT_OK(ch.SelectPort("COM2"));
  EXPECT_FALSE(ch.Ready());
  ASSERT_OK(ch.SelectFile(dir_ / "REPORTS.TXT", FileMode::kNew));
  EXPECT_TRUE(ch.Ready());
  ASSERT_OK(ch.SelectPrinter());
  EXPECT_TRUE(ch.Ready());
}

TEST_F(PrintChannelTest, ReportFileStandsInForThePrinterAndIsContinuedAfterADetour) {
  dir_.Write("REPORTS.TXT", "an old report");
  PrintChannel ch = Channel();
  ch.set_console(false);
  // The file was written as REPORTS.TXT and is selected in lower case; reading it back empty under
  // the first name shows that the existing file was found whatever the case.
  ASSERT_OK(ch.SelectFile(dir_ / "reports.txt", FileMode::kNew));
  EXPECT_TRUE(ch.to_file());
  EXPECT_EQ(dir_.Read("REPORTS.TXT"), "");  // emptied at once
  ASSERT_OK(ch.SetPrinter(true));
  ASSERT_OK(ch.PrintLine("PAGE 1"));

  // A copy is needed: target() returns a reference to the channel's own member, which the next
  // SelectPort changes.
  const PrintChannel::Target saved = ch.target();
  ASSERT_OK(ch.SelectPort("LPT1"));  // a slip goes to the printer meanwhile
  EXPECT_FALSE(ch.to_file());
  ASSERT_OK(ch.PrintLine("SLIP"));
  ASSERT_OK(ch.Restore(saved));
  ASSERT_OK(ch.PrintLine("PAGE 2"));
  ASSERT_OK(ch.Eject());
  ASSERT_OK(ch.SetPrinter(false));
  // Switching the printer off does not close a report file; moving output elsewhere does, so this
  // comes before the file is read.
  ASSERT_OK(ch.SelectPrinter());  // printer file off

  EXPECT_EQ(dir_.Read("REPORTS.TXT"), "\r\nPAGE 1\r\nPAGE 2\f");
  EXPECT_EQ(dir_.Read("LPT1.PRN"), "\r\nSLIP");
  // Equality covers the path as well, so going back to PRN must also clear the report file's name.
  EXPECT_EQ(ch.target(), PrintChannel::Target{});
}

TEST_F(PrintChannelTest, AppendModeKeepsWhatTheFileHolds) {
  dir_.Write("saleslog.txt", "HEADING");
  PrintChannel ch = Channel();
  ch.set_console(false);
  ASSERT_OK(ch.SelectFile(dir_ / "SALESLOG.TXT", FileMode::kAppend));
  ASSERT_OK(ch.SetPrinter(true));
  ASSERT_OK(ch.PrintLine("SALE 1"));
  ASSERT_OK(ch.SelectFile(dir_ / "SALESLOG.TXT", FileMode::kAppend));  // already in use
  // Choosing the open file again must neither drop SALE 1 nor write over it: SALE 2 has to follow
  // it directly.
  ASSERT_OK(ch.PrintLine("SALE 2"));
  ASSERT_OK(ch.SelectPrinter());
  EXPECT_EQ(dir_.Read("saleslog.txt"), "HEADING\r\nSALE 1\r\nSALE 2");
}

TEST_F(PrintChannelTest, ReportFileThatCannotBeOpenedLeavesOutputOnThePrinter) {
  PrintChannel ch = Channel();
  Status s = ch.SelectFile(dir_ / "gone/REPORTS.TXT", FileMode::kNew);
  EXPECT_TRUE(s.IsNotFound()) << s.ToString();
  EXPECT_FALSE(ch.to_file());
  EXPECT_EQ(ch.target(), PrintChannel::Target{});
}

TEST_F(PrintChannelTest, PrintsAFileUnchanged) {
  std::string every_byte;
  for (int i = 0; i < 256; ++i) every_byte.push_back(static_cast<char>(i));
  dir_.Write("NSI.TXT", every_byte);
  PrintChannel ch = Channel();
  std::string screen;
  ch.set_echo([&](std::string_view bytes) { screen.append(bytes); });
  // Printer output is off and the console on here, the starting state, yet the bytes must reach
  // the port and not the screen.
  ASSERT_OK(ch.PrintFile(dir_ / "nsi.txt"));
  EXPECT_TRUE(ch.PrintFile(dir_ / "NONE.TXT").IsNotFound());
  // Ok here also shows that the missing file above did not become a failure of the job in
  // progress.
  ASSERT_OK(ch.EndJob());
  EXPECT_EQ(dir_.Read("LPT1.PRN"), every_byte);
  EXPECT_EQ(screen, "");
}

TEST_F(PrintChannelTest, UnknownPortLeavesOutputWhereItWas) {
  PrintChannel ch = Channel();
  // COM1 rather than the starting PRN, so that staying put can be told from falling back to the
  // default.
  ASSERT_OK(ch.SelectPort("COM1"));
  Status s = ch.SelectPort("LPT9");
  EXPECT_TRUE(s.IsInvalidArgument());
  EXPECT_EQ(s.message(), "no port \"LPT9\" (use LPT1, LPT2, LPT3, COM1, COM2 or PRN)");
  EXPECT_EQ(ch.target().port, Port::kCom1);
  EXPECT_TRUE(ch.SelectPort("").IsInvalidArgument());
}

// Reads what arrives at the master side of a pseudo terminal until `n`
// bytes came or nothing more comes for a second.
std::string ReadPty(int master, size_t n) {
  std::string got;
  while (got.size() < n) {
    struct pollfd p = {master, POLLIN, 0};
    // Stops on a timeout (0) as well as an error (-1). The second is counted anew for each wait,
    // and the caller's comparison then shows which bytes are missing.
    if (::poll(&p, 1, 1000) <= 0) break;
    char buf[256];
    // May take in more than `n` bytes in total, so surplus ones, such as added CRs, show up in the
    // result if they have arrived.
    ssize_t r = ::read(master, buf, sizeof buf);
    if (r <= 0) break;
    got.append(buf, static_cast<size_t>(r));
  }
  return got;
}

TEST_F(PrintChannelTest, SerialLineIsWrittenRaw) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The slave side can be opened only after grantpt and unlockpt have both succeeded on the
  // master.
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::string slave = ::ptsname(master);
  // Keep the slave open meanwhile, so the pty survives the channel closing it.
  int keep = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(keep, 0);

  SetPort(Port::kCom1, Destination{Kind::kSerial, slave, {}, 9600});
  PrintChannel ch = Channel();
  ch.set_console(false);
  ASSERT_OK(ch.SelectPort("COM1"));
  EXPECT_TRUE(ch.Ready());
  ASSERT_OK(ch.SetPrinter(true));
  const std::string trigger("\x1b\x70\x00\x19\xfa\n\t",
                            7);  // LF and TAB must pass untouched
  ASSERT_OK(ch.Print(trigger));
  // Brings the total to the 12 bytes awaited below: 7 of the control string, 2 for CR LF and 3 of
  // text, whose inner LF gets no CR.
  ASSERT_OK(ch.PrintLine("A\nB"));
  ASSERT_OK(ch.SetPrinter(false));

  // A terminal line not made raw would turn each LF into CR LF.
  EXPECT_EQ(ReadPty(master, 12), trigger + "\r\nA\nB");
  ::close(keep);
  ::close(master);
}

TEST_F(PrintChannelTest, APdfPortOfABuildWithoutPdfOutputSaysSo) {
  if (PdfBuiltIn()) GTEST_SKIP() << "this build has PDF output";
  Destination pdf{Kind::kPdf, dir_.path(), {}, 0};
  pdf.name = "LPT2";
  SetPort(Port::kLpt2, pdf);
  PrintChannel channel(settings_);
  ASSERT_OK(channel.SelectPort("LPT2"));
  const Status ready = channel.TestReady();
  EXPECT_TRUE(ready.IsNotSupported());
  EXPECT_EQ(ready.message(), "LPT2: " + std::string(kNoPdfOutput));
  ASSERT_OK(channel.SetPrinter(true));
  // The job fails with the same text the readiness test gave, port name included.
  EXPECT_EQ(channel.PrintLine("x").message(), ready.message());
  EXPECT_FALSE(channel.SetPrinter(false).ok());
}

}  // namespace
}  // namespace vantor::device
