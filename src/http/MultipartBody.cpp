#include "http/MultipartBody.h"

#include "http/Base64.h"
#include "http/UrlEncoding.h"

namespace http {
namespace {

// A name between the quotes of a part head: a quote or line break in it would end the head
// early and let the name write parts of its own, so those go percent-encoded.
std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name)
    quoted += c == '"' || c == '\r' || c == '\n' ? PercentEscape(static_cast<unsigned char>(c)) : std::string(1, c);
  return quoted + "\"";
}

std::string Delimiter() { return std::string("--") + kMultipartBoundary + "\r\n"; }

std::string Disposition(const std::string& name) { return "Content-Disposition: form-data; name=" + Quoted(name); }

std::string FileHead(const MultipartFile& file) {
  const std::string type = file.contentType.empty() ? kDefaultUploadType : file.contentType;
  return Disposition(file.partName) + "; filename=" + Quoted(file.fileName) + "\r\nContent-Type: " + type + "\r\n\r\n";
}

}  // namespace

std::string MultipartBody(const HttpMap& parameters, const MultipartFile& file, const std::string& bytes) {
  std::string body = Delimiter();
  for (const auto& [name, value] : parameters) {
    if (value.empty()) continue;
    body += Disposition(ToUtf8(name)) + "\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + ToUtf8(value) + "\r\n" +
            Delimiter();
  }
  if (!file.raw && file.base64) {
    body += Disposition(file.partName) + "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
            Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  } else {
    body += FileHead(file) + bytes;
  }
  return body + "\r\n--" + kMultipartBoundary + "--\r\n";
}

}  // namespace http
