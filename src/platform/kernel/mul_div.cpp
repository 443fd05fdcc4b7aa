/*
 * Scales an int by a ratio in 64 bits, rounding the magnitude and restoring the sign last: -5 * 1
 * / 2 becomes (5 + 1) / 2 = 3, then -3.
 */
#include "platform/kernel/mul_div.h"

#include <climits>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(static_cast<long long>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
  if (magnitude > INT_MAX) return -1;
  return static_cast<int>(negative ? -magnitude : magnitude);
}
