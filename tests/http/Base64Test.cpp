// Base64 against coreutils' base64 -w0 over short inputs and every byte value.
#include <gtest/gtest.h>

#include "http/Base64.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

// The bytes go through a file, so zero bytes and quotes never meet the shell. With -w0 the output
// has no line breaks.
std::string Reference(const testsupport::ScratchFolder& folder, const std::string& bytes) {
  testsupport::WriteBytes(folder.Native("in"), bytes);
  return testsupport::CommandOutput("base64 -w0 '" + folder.Native("in") + "'");
}

TEST(Base64Test, EqualsCoreutilsOverShortInputsAndEveryByte) {
  testsupport::ScratchFolder folder;
  // A known answer shows whether the tool works before it serves as the reference.
  if (Reference(folder, "x") != "eA==") GTEST_SKIP() << "base64 of coreutils is missing";
  std::string every;
  for (int value = 0; value < 256; ++value) every += static_cast<char>(value);
  std::vector<std::string> inputs = {every, std::string(every.rbegin(), every.rend())};
  // Lengths 0 to 7 cover the empty input and every remainder modulo 3, each from another offset:
  // length 7 starts at 40.
  for (size_t length = 0; length <= 7; ++length) inputs.push_back(every.substr(250 - length * 30, length));
  for (const std::string& input : inputs) {
    const std::string encoded = http::Base64Encode(reinterpret_cast<const unsigned char*>(input.data()), input.size());
    EXPECT_EQ(encoded, Reference(folder, input)) << "length " << input.size();
    // Every begun group of three bytes gives four characters, so 7 bytes give 12.
    EXPECT_EQ(encoded.size(), (input.size() + 2) / 3 * 4);
  }
}

}  // namespace
