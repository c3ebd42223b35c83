/*
 * Checks the text of a Status and how an error travels through Result, using helpers that halve a
 * number and refuse odd ones.
 */
#include "platform/base/status.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Status::InvalidArgument("odd number " + std::to_string(n));
  return n / 2;
}

// Writes *out only when both halvings succeed; a failure leaves it as it was.
Status HalfTwice(int n, int* out) {
  Result<int> a = Half(n);
  if (!a.ok()) return a.status();
  Result<int> b = Half(*a);
  if (!b.ok()) return b.status();
  *out = *b;
  return Status::Ok();
}

TEST(StatusTest, ToStringNamesCodeAndMessage) {
  EXPECT_EQ(Status::Ok().ToString(), "OK");
  EXPECT_EQ(Status::Corruption("bad header").ToString(), "Corruption: bad header");
  EXPECT_EQ(Status::Locked("in use").ToString(), "Locked: in use");
  EXPECT_TRUE(Status::NotFound("x").IsNotFound());
  EXPECT_FALSE(Status::NotFound("x").ok());
}

TEST(StatusTest, ResultCarriesValueOrError) {
  int out = 0;
  EXPECT_TRUE(HalfTwice(12, &out).ok());
  EXPECT_EQ(out, 3);
  // 6 halves to 3, which the second Half refuses, so the message names 3.
  Status s = HalfTwice(6, &out);
  EXPECT_TRUE(s.IsInvalidArgument());
  EXPECT_EQ(s.message(), "odd number 3");
}

}  // namespace
}  // namespace vantor
