// Sources the oxt_source fuzz target found faults with (tests/fixtures/fuzz/oxt_source/), made
// into records as the test loader makes them. Under `./oxu sanitize` the undefined behaviour
// they once caused fails the test.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/testloader/OxtRecord.h"
#include "hosts/testloader/OxtSource.h"

namespace {

TEST(OxtFuzzFindings, SourcesMakeTheirRecords) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/oxt_source")) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    oxt::Source source;
    std::string error;
    ASSERT_TRUE(oxt::ParseSource(text.str(), source, error)) << error;
    for (const oxt::Page& page : source.pages)
      for (const oxt::Step& step : page.steps) oxt::MadeRecord(step.record.fields, {}).Describe();
  }
}

// Integer fields keep the low bits of their number, held to the 64-bit range first.
TEST(OxtFuzzFindings, NumbersPastSixtyFourBitsStandAtTheirEnd) {
  oxt::Source source;
  std::string error;
  ASSERT_TRUE(oxt::ParseSource("oxt 1\npage \"A\"\n0x1001 i32 1e30 i32 -1e30 i32 -2\n", source, error)) << error;
  ASSERT_EQ(source.pages.size(), 1u);
  oxt::MadeRecord made(source.pages[0].steps.at(0).record.fields, {});
  int32_t values[3];
  std::memcpy(values, made.Data(), sizeof values);
  EXPECT_EQ(values[0], -1);  // the low 32 bits of the largest 64-bit number
  EXPECT_EQ(values[1], 0);   // and of the smallest
  EXPECT_EQ(values[2], -2);
}

}  // namespace
