// The line-end translation of text-mode files: CR LF pairs become LF when a file is read and
// every LF becomes CR LF when it is written, as the C runtime's text mode does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vfile {

// Collapses CR LF pairs in place; returns the new length.
size_t CollapseCrLf(uint8_t* data, size_t length);
// The bytes with every LF preceded by CR.
std::vector<uint8_t> ExpandLf(const uint8_t* data, size_t length);

}  // namespace vfile
