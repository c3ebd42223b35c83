// Golden files: printed output held against a file under tests/golden/.
// With VANTOR_UPDATE_GOLDEN set in the environment the file is written
// instead.
#ifndef VANTOR_TESTUTIL_GOLDEN_TESTING_H_
#define VANTOR_TESTUTIL_GOLDEN_TESTING_H_

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace vantor::testing {

// Compares `text` with the file `name` of directory `dir`.
inline void ExpectGolden(std::string_view dir, std::string_view name,
                         const std::string& text) {
  const std::string path = std::string(dir) + "/" + std::string(name);
  if (std::getenv("VANTOR_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string golden(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text, golden) << "golden file " << path;
}

}  // namespace vantor::testing

#endif  // VANTOR_TESTUTIL_GOLDEN_TESTING_H_
