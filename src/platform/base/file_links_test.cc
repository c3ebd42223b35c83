/*
 * Runs the link and permission helpers against real files, links and a link loop in a scratch
 * directory.
 */
#include "platform/base/file_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

TEST(FileLinksTest, LinkTargetFollowsEveryLinkToTheFile) {
  vantor::testing::ScratchDir scratch;
  const fs::path dir = scratch.path();
  fs::create_directory(dir / "far");
  std::ofstream(dir / "far" / "REAL.DBF") << "x";
  // The target is stored as written and counts from the link's own directory, so LinkTarget must
  // put `dir` in front of it.
  fs::create_symlink("far/REAL.DBF", dir / "REL.DBF");     // relative
  fs::create_symlink(dir / "REL.DBF", dir / "CHAIN.DBF");  // to a link
  fs::create_symlink("LOOP2.DBF", dir / "LOOP1.DBF");      // a loop
  fs::create_symlink("LOOP1.DBF", dir / "LOOP2.DBF");
  const std::string real = (dir / "far" / "REAL.DBF").string();
  EXPECT_EQ(fs::path(LinkTarget((dir / "REL.DBF").string())), fs::path(real));
  // CHAIN.DBF leads to REL.DBF and from there to the real file, which takes two hops.
  EXPECT_EQ(fs::canonical(LinkTarget((dir / "CHAIN.DBF").string())), fs::canonical(real));
  EXPECT_EQ(LinkTarget(real), real);  // not a link
  // A path that does not exist comes back unchanged, so a file can be created under it.
  EXPECT_EQ(LinkTarget((dir / "NONE.DBF").string()), (dir / "NONE.DBF").string());
  (void)LinkTarget((dir / "LOOP1.DBF").string());  // returns
  EXPECT_EQ(fs::path(BesideTarget((dir / "REL.DBF").string(), "TEMP999.DBF")),
            dir / "far" / "TEMP999.DBF");
  // A name without a slash gets no "./" prefix.
  EXPECT_EQ(BesideTarget("ITEMS.DBF", "ITEMS.DBF.new"), "ITEMS.DBF.new");
}

TEST(FileLinksTest, KeepPermissionsCopiesTheModelsBits) {
  vantor::testing::ScratchDir scratch;
  const fs::path dir = scratch.path();
  std::ofstream(dir / "OLD") << "x";
  std::ofstream(dir / "NEW") << "y";
  ASSERT_OK(SetPermissions((dir / "OLD").string(), 0640));
  ASSERT_OK(KeepPermissions((dir / "OLD").string(), (dir / "NEW").string()));
  struct stat st;
  ASSERT_EQ(::stat((dir / "NEW").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // No model: the new file keeps what it has.
  ASSERT_OK(KeepPermissions((dir / "MISSING").string(), (dir / "NEW").string()));
  // Read again after the second call, since an OK status alone would not show that the bits were
  // left alone.
  ASSERT_EQ(::stat((dir / "NEW").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace vantor
