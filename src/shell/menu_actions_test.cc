#include "shell/menu_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/install_settings.h"
#include "shell/shell_testing.h"
#include "shell/startup.h"

namespace vantor::shell {
namespace {

using AccessEntryTest = ShellTest;

// Keys that open the Access pull-down from the bar on Inventory.
constexpr const char* kAccess = "Right Right Right Right Enter ";

TEST_F(AccessEntryTest, TheDrawnPasswordCountsUntilVantorIniIsTakenOver) {
  struct Case {
    const char* what;
    const char* own_file;  // written before the first start ("" : none)
    void (*after)(const std::filesystem::path& ini);
    bool drawn;
  };
  const Case kCases[] = {
      {"drawn at the first start", "", [](const std::filesystem::path&) {}, true},
      {"removed after noting it", "",
       [](const std::filesystem::path& ini) { std::filesystem::remove(ini); }, false},
      {"edited", "",
       [](const std::filesystem::path& ini) {
         std::ofstream(ini, std::ios::app) << "# mine\n";
       },
       false},
      {"written by the installer", "initial_user = boss\ninitial_password = secret1\n",
       [](const std::filesystem::path&) {}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir());
    std::filesystem::create_directory(dir());
    if (*c.own_file != '\0') std::ofstream(dir() / kInstallSettingsFile) << c.own_file;
    MakeApp();
    Type(kPastTitle);
    VANTOR41(app());
    c.after(dir() / kInstallSettingsFile);
    EXPECT_EQ(InitialPasswordDrawn(app()), c.drawn);
  }
}

// Protect is refused while the password of vantor.ini is the one the
// program drew; once the file is gone it works, the next start asks for
// the password, and a level-1 user added then logs in at level 1.
TEST_F(AccessEntryTest, ProtectRestartAndLogInAsAnotherUser) {
  Type(std::string(kPastTitle) + kAccess + "'P' Space Escape Enter");
  VANTOR41(app());
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.ToString().find("Was Drawn By The") != std::string::npos;
            }),
            nullptr);
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "ACTIVE"), "F");

  Result<InstallSettings> ini = LoadInstallSettings(dir());
  ASSERT_OK(ini.status());
  std::filesystem::remove(dir() / kInstallSettingsFile);
  MakeApp();
  Type(std::string(kPastTitle) + kAccess + "'P' Space Escape Enter");
  VANTOR41(app());
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "ACTIVE"), "T");

  MakeApp();
  Type("TIMEOUT '" + ini->initial_password + "' Enter TIMEOUT " + kAccess +
       "'A' 'clerk' Enter '1' Enter 'till1' Enter 'till1' Enter Space Escape Enter");
  VANTOR41(app());
  EXPECT_EQ(RecordsOf("RETAILER.CFG"), 2);
  EXPECT_EQ(FieldOf("RETAILER.CFG", 2, "PRV"), "1");

  MakeApp();
  Type("TIMEOUT 'till1' Enter TIMEOUT Right Right Right Right Escape Enter");
  VANTOR41(app());
  EXPECT_EQ(app().XPRV, 1);
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.RowText(23) ==
                     "   Control password levels of access - Current level is 1";
            }),
            nullptr);
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "ACTIVE"), "T");  // still on after Exit
}

}  // namespace
}  // namespace vantor::shell
