// A fresh directory under the system's temporary folder for one test,
// removed with everything in it at the end, and a reader of whole files for
// checking what was written. The one scratch folder every test uses.
#ifndef VANTOR_TESTUTIL_SCRATCH_DIR_TESTING_H_
#define VANTOR_TESTUTIL_SCRATCH_DIR_TESTING_H_

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace vantor::testing {

class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const {
    return path_ + "/" + std::string(name);
  }

  // Writes `bytes` to `name` in the folder, with the permission bits `mode`.
  std::filesystem::path Write(std::string_view name, std::string_view bytes,
                              mode_t mode = 0644) const {
    std::filesystem::path p = *this / name;
    std::ofstream(p, std::ios::binary) << bytes;
    ::chmod(p.c_str(), mode);
    return p;
  }

  // The bytes of `name`, or "<missing>" when there is no such file.
  std::string Read(std::string_view name) const {
    std::ifstream in(*this / name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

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
