/*
 * Checks the parsing of vantor.ini, the drawing of passwords, and the loading from a directory.
 * The first three tests work on strings alone; those of LoadTest use a scratch directory, because
 * they are about file names, file modes and what is left on disk.
 */
#include "shell/install_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/device/file_services.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::shell {
namespace {

TEST(InstallSettingsTest, ParsesTheTwoKeys) {
  struct Case {
    const char* text;
    const char* user;      // nullptr: an error is expected
    const char* password;  // or the error's text
  };
  // The good cases cover the lenient side: mixed case, spaces, a CR before the line end, a
  // repeated key. The others fix the full message, with the number of the line at fault or, for a
  // missing key, none.
  const Case kCases[] = {
      {"initial_user = manager\ninitial_password = abc\n", "MANAGER", "ABC"},
      {"# comment\n; comment\n\n  INITIAL_USER=Boss  \r\ninitial_password=  s3cr#t  \r\n",
       "BOSS", "S3CR#T"},
      {"initial_user = a b\ninitial_password = 0123456789\n", "A B", "0123456789"},
      {"initial_user = x\ninitial_password = one\ninitial_password = two\n", "X", "TWO"},
      {"initial_user = manager\n", nullptr, "vantor.ini: initial_password is missing"},
      {"initial_password = abc\n", nullptr, "vantor.ini: initial_user is missing"},
      {"initial_user manager\n", nullptr, "vantor.ini:1: expected key = value"},
      {"initial_user = m\ncolour = yes\n", nullptr,
       "vantor.ini:2: unknown setting \"colour\""},
      {"initial_user = ELEVENCHARS\ninitial_password = abc\n", nullptr,
       "vantor.ini:1: initial_user must have 1 to 10 characters"},
      {"initial_user =\ninitial_password = abc\n", nullptr,
       "vantor.ini:1: initial_user must have 1 to 10 characters"},
      {"initial_user = m\ninitial_password = ab\n", nullptr,
       "vantor.ini:2: initial_password must have 3 to 10 characters"},
      {"initial_user = m\ninitial_password = 01234567890\n", nullptr,
       "vantor.ini:2: initial_password must have 3 to 10 characters"},
      {"initial_user = m\xE9\ninitial_password = abc\n", nullptr,
       "vantor.ini:1: initial_user may hold only letters, digits and signs"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<InstallSettings> s = ParseInstallSettings(c.text);
    // For an error case `password` holds the expected message, so it is compared with the status
    // and not with a setting.
    if (c.user == nullptr) {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.status().message(), c.password);
    } else {
      ASSERT_OK(s.status());
      EXPECT_EQ(s->initial_user, c.user);
      EXPECT_EQ(s->initial_password, c.password);
    }
  }
}

// Ties the writer to the parser: the long comment block must be skipped and both values must come
// back unchanged.
TEST(InstallSettingsTest, WrittenTextReadsBack) {
  const InstallSettings in{"MANAGER", "K2P9QXZA"};
  Result<InstallSettings> out = ParseInstallSettings(InstallSettingsText(in));
  ASSERT_OK(out.status());
  EXPECT_EQ(out->initial_user, in.initial_user);
  EXPECT_EQ(out->initial_password, in.initial_password);
}

TEST(InstallSettingsTest, NewPasswordsAreEightUnambiguousCharacters) {
  unsigned n = 0;
  // The counter gives 0 to 7, which picks the first eight characters of the alphabet in order.
  const std::string counted = NewInitialPassword([&] { return n++; });
  EXPECT_EQ(counted, "ABCDEFGH");
  // 24 to 31 are the last eight places of the 32-character alphabet, so this would show a
  // character added or dropped before them.
  n = 24;
  EXPECT_EQ(NewInitialPassword([&] { return n++; }), "23456789");
  const std::string a = NewInitialPassword(), b = NewInitialPassword();
  EXPECT_EQ(a.size(), 8u);
  // Two real draws; they agree by chance once in 32^8, about 1.1 million million, so a failure
  // means that the numbers are not random.
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_of("01IO"), std::string::npos);
}

class LoadTest : public ::testing::Test {
 protected:
  vantor::testing::ScratchDir scratch_;
  // Is initialised from scratch_, so it must stay declared after it.
  std::filesystem::path dir_ = scratch_.path();
};

TEST_F(LoadTest, FirstLoadWritesAPrivateFileThatLaterLoadsKeep) {
  Result<InstallSettings> first = LoadInstallSettings(dir_);
  ASSERT_OK(first.status());
  EXPECT_EQ(first->initial_user, "MANAGER");
  EXPECT_EQ(first->initial_password.size(), 8u);
  struct stat st;
  ASSERT_EQ(::stat((dir_ / "vantor.ini").c_str(), &st), 0);
  // The mask leaves the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Result<InstallSettings> again = LoadInstallSettings(dir_);
  ASSERT_OK(again.status());
  // A second load that wrote the file anew would have drawn another password.
  EXPECT_EQ(again->initial_password, first->initial_password);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left
}

TEST_F(LoadTest, AFileOfTheOwnerIsReadInAnyCase) {
  // The stream is a temporary that closes at the end of this statement, so the text is on file
  // before the load.
  std::ofstream(dir_ / "Vantor.INI") << "initial_user = owner\ninitial_password = pass\n";
  Result<InstallSettings> s = LoadInstallSettings(dir_);
  ASSERT_OK(s.status());
  EXPECT_EQ(s->initial_user, "OWNER");
  // Shows that no second file was made beside the owner's; this needs a file system that tells
  // upper from lower case.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "vantor.ini"));
}

// The directory does not exist, so vantor.ini is not found and the attempt to create it fails.
TEST_F(LoadTest, AnUnwritableDirectoryIsAnError) {
  Result<InstallSettings> s = LoadInstallSettings(dir_ / "missing");
  EXPECT_FALSE(s.ok());
  EXPECT_TRUE(s.status().IsIOError()) << s.status().ToString();
}

}  // namespace
}  // namespace vantor::shell
