// Base64 of bytes in the standard alphabet, padded with "=", without line breaks: the form of a
// file part sent with "Content-Transfer-Encoding: base64".
#pragma once

#include <cstddef>
#include <string>

namespace http {

std::string Base64Encode(const unsigned char* bytes, size_t count);

}  // namespace http
