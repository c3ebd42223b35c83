// Small pieces every benchmark of the screens needs: a scratch directory
// for its generated tables, elapsed times and percentiles of a sample.
#ifndef VANTOR_BENCH_BENCH_UTIL_H_
#define VANTOR_BENCH_BENCH_UTIL_H_

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vantor::bench {

using Clock = std::chrono::steady_clock;

// A new directory "<prefix>-XXXXXX" under $TMPDIR (or /tmp); "" (with the
// reason printed) when it cannot be made.
inline std::string MakeScratchDir(const std::string& prefix) {
  const char* tmp = getenv("TMPDIR");
  std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" +
                     prefix + "-XXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) {
    std::perror("mkdtemp");
    return "";
  }
  return tmpl;
}

// The directory a benchmark works in: the one given, or else a new scratch
// directory (MakeScratchDir) that goes again, with everything in it, when
// this goes. path() is "" when the scratch directory could not be made.
class ScratchDir {
 public:
  ScratchDir(std::string given, const std::string& prefix)
      : own_(given.empty()), path_(own_ ? MakeScratchDir(prefix) : std::move(given)) {}
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    if (own_ && !path_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
    }
  }
  const std::string& path() const { return path_; }

 private:
  bool own_;
  std::string path_;
};

inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The value below which the fraction `p` (0..1) of the sample lies; 0 for
// an empty sample.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i =
      std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

}  // namespace vantor::bench

#endif  // VANTOR_BENCH_BENCH_UTIL_H_
