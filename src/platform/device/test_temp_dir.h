// A fresh folder for one test, removed with everything in it afterwards.
// Used by the tests of platform/device only.
#ifndef VANTOR_PLATFORM_DEVICE_TEST_TEMP_DIR_H_
#define VANTOR_PLATFORM_DEVICE_TEST_TEMP_DIR_H_

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vantor::device {

class TestTempDir {
 public:
  TestTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantor-device-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TestTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestTempDir(const TestTempDir&) = delete;
  TestTempDir& operator=(const TestTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes `bytes` to `name` in the folder, with the permission bits `mode`.
  std::filesystem::path Write(std::string_view name, std::string_view bytes,
                              mode_t mode = 0644) const {
    std::filesystem::path p = path_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    ::chmod(p.c_str(), mode);
    return p;
  }

  // The bytes of `name`, or "<missing>" when there is no such file.
  std::string Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_TEST_TEMP_DIR_H_
