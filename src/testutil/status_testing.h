// Helpers shared by the unit tests of every layer.
#ifndef VANTOR_TESTUTIL_STATUS_TESTING_H_
#define VANTOR_TESTUTIL_STATUS_TESTING_H_

#include <gtest/gtest.h>

#include "platform/base/status.h"

// The status is copied: `expr` may be a temporary's status(), e.g.
// ASSERT_OK(Open(path).status()).
#define ASSERT_OK(expr)                                               \
  do {                                                                \
    /* NOLINTNEXTLINE(performance-unnecessary-copy-initialization) */ \
    const ::vantor::Status s_ = (expr);                               \
    ASSERT_TRUE(s_.ok()) << #expr << ": " << s_.ToString();           \
  } while (0)

#define EXPECT_OK(expr)                                               \
  do {                                                                \
    /* NOLINTNEXTLINE(performance-unnecessary-copy-initialization) */ \
    const ::vantor::Status s_ = (expr);                               \
    EXPECT_TRUE(s_.ok()) << #expr << ": " << s_.ToString();           \
  } while (0)

#endif  // VANTOR_TESTUTIL_STATUS_TESTING_H_
