#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

// The bytes of a resource source file of the checkout ("viewer/changemark_icon.png" names
// res/viewer/changemark_icon.png); empty when it cannot be read.
inline std::vector<unsigned char> ResourceFileBytes(const std::string& name) {
  std::ifstream in(std::string(OXU_FIXTURES) + "/../../res/" + name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
