// The body of a multipart/form-data upload: a text part for every request parameter with a
// value, then one file part, between delimiter lines of the fixed boundary. Everything is built
// in memory before the request goes.
#pragma once

#include <string>

#include "http/HttpMap.h"

namespace http {

inline constexpr char kMultipartBoundary[] = "OORRLLIIXX";
inline constexpr char kDefaultUploadType[] = "application/x-orlixx";

struct MultipartFile {
  std::string partName;
  std::string fileName;
  // Empty gives kDefaultUploadType.
  std::string contentType;
  // Raw: the bytes unchanged in a part naming the file. Otherwise text: base64 in a part that
  // names no file, or the bytes as they are in a part naming the file.
  bool raw = false;
  bool base64 = false;
};

std::string MultipartBody(const HttpMap& parameters, const MultipartFile& file, const std::string& bytes);

}  // namespace http
