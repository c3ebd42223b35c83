// A fresh directory under /tmp for one test, removed with everything in it
// at the end, and a reader of whole files for checking what was written.
#ifndef VANTOR_TESTUTIL_SCRATCH_DIR_TESTING_H_
#define VANTOR_TESTUTIL_SCRATCH_DIR_TESTING_H_

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vantor::testing {

class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = "/tmp/vantor-test-XXXXXX";
    path_ = mkdtemp(tmpl.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vantor::testing

#endif  // VANTOR_TESTUTIL_SCRATCH_DIR_TESTING_H_
