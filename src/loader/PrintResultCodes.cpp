/*
 * Looks a result up by a linear scan of a fixed table and gives its paired warning code, so 4
 * gives 0x8006; a result with no row, such as 2 or 17, gives kGenericPrintWarning.
 */
#include "loader/PrintResultCodes.h"

#include <iterator>

#include "loader/LoaderRecordCodes.h"

namespace OXU {

namespace {

struct ResultCode {
  int result;
  int warning;
};

constexpr ResultCode kCodes[] = {
    {1, 71},  {3, 72},  {4, 0x8006}, {5, 73},  {6, 74},  {7, 75},  {8, 76},  {9, 0x8043}, {10, 77},
    {11, 78}, {12, 79}, {13, 80},    {14, 81}, {15, 82}, {16, 83}, {18, 84}, {19, 85},    {20, 86},
    {21, 87}, {22, 88}, {25, 89},    {26, 90}, {27, 91}, {28, 92}, {32, 93}, {34, 94},
};

}  // namespace

int MapPrintResult(int result) {
  for (const ResultCode& code : kCodes)
    if (code.result == result) return code.warning;
  return kGenericPrintWarning;
}

}  // namespace OXU
