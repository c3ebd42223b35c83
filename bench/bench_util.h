// Small pieces every benchmark of the screens needs: a scratch directory
// for its generated tables, elapsed times and percentiles of a sample.
#ifndef VANTOR_BENCH_BENCH_UTIL_H_
#define VANTOR_BENCH_BENCH_UTIL_H_

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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
