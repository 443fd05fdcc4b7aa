// The test integration: a sink in the wrapper's layout that serves what the viewer asks of an
// integration from the test's loopback HTTP server, through libcurl, into a folder of the test.
// It talks to 127.0.0.1 only: it refuses any other server and follows redirects only on it.
//
//   document of id ID        GET /documents/ID     delivered as a file, a memory block or by ranges
//   missing part N           GET /parts/N          saved as "partN.xdl" beside the document
//   complete package         GET /complete/Index.xdl, then GET /complete/NAME per listed part
//   referenced file NAME     GET /files/NAME
//
// A failed request makes the operation answer false with `failureMessage` as the integration's
// message and the request's status as its detail.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/RecordingIntegration.h"

namespace testsupport {

class TestIntegration : public RecordingIntegration {
 public:
  enum class Delivery { File, Memory, ByteRanges };

  // `server` is the loopback server's address ("http://127.0.0.1:PORT").
  TestIntegration(std::string server, std::filesystem::path folder) : server_(std::move(server)), folder_(std::move(folder)) {
    if (server_.rfind("http://127.0.0.1:", 0) != 0) throw std::invalid_argument("the test integration serves 127.0.0.1 only");
  }

  // How Intg_GetFile delivers the document, under which file name and with which extension.
  Delivery delivery = Delivery::File;
  std::string fileName = "document.oxt";
  std::u16string extension = u"oxt";
  // Added by Intg_GetServerParams.
  std::map<std::u16string, std::u16string> serverParams;
  std::u16string failureMessage = u"The document server could not deliver the file.";
  // The memory block of the last in-memory delivery.
  const std::string& MemoryBlock() const { return memory_; }

  bool Intg_GetServerParams(IntegrationParameterMap& params) override {
    Record("Intg_GetServerParams");
    for (const auto& [name, value] : serverParams) params[Text(name)] = Text(value);
    return answer;
  }

  bool Intg_GetFile(const Text& docId, const Text&, int32_t, Text& localPath, const uint8_t*& data, uint64_t& size,
                    Text& extensionOut, bool& byteRanges) override {
    Record("Intg_GetFile");
    std::string body;
    if (!Get("/documents/" + Narrow(docId.View()), body)) return false;
    extensionOut = Text(extension);
    switch (delivery) {
      case Delivery::Memory:
        memory_ = std::move(body);
        data = reinterpret_cast<const uint8_t*>(memory_.data());
        size = memory_.size();
        return true;
      case Delivery::ByteRanges:
        byteRanges = true;
        return true;
      case Delivery::File:
        localPath = Save(folder_ / fileName, body);
        return localPath.Length() > 0;
    }
    return false;
  }

  bool Intg_GetMissingXDL(const Text&, const Text&, int32_t part, Text& newPath) override {
    Record("Intg_GetMissingXDL");
    std::string body;
    if (!Get("/parts/" + std::to_string(part), body)) return false;
    newPath = Save(folder_ / ("part" + std::to_string(part) + ".xdl"), body);
    return newPath.Length() > 0;
  }

  bool Intg_GetCompleteXDL(const Text&, const Text&, const Text& folder, Text& indexPath) override {
    Record("Intg_GetCompleteXDL");
    std::string body;
    if (!Get("/complete/Index.xdl", body)) return false;
    const std::u16string path = std::u16string(folder.View()) + u"Index.xdl";
    if (Save(NativePath(path), body).Length() == 0) return false;
    indexPath = Text(path);
    return true;
  }

  bool Intg_GetDLs(const Text&, const Text&, const TextList& names, const Text& folder) override {
    Record("Intg_GetDLs");
    bool all = true;
    for (const Text& name : names) {
      std::string body;
      const std::string leaf = Narrow(name.View());
      if (leaf.find_first_of("/\\") != std::string::npos || !Get("/complete/" + leaf, body)) {
        all = false;
        continue;
      }
      all = Save(NativePath(std::u16string(folder.View()) + u"/" + std::u16string(name.View())), body).Length() > 0 && all;
    }
    return all;
  }

  bool Intg_GetDL(const Text&, const Text&, const Text& name, Text& localPath, int32_t) override {
    Record("Intg_GetDL");
    std::string body;
    const std::string leaf = Narrow(name.View());
    if (leaf.find_first_of("/\\") != std::string::npos || !Get("/files/" + leaf, body)) return false;
    localPath = Save(folder_ / leaf, body);
    return localPath.Length() > 0;
  }

  Text Intg_GetErrorMessage() override {
    Record("Intg_GetErrorMessage");
    std::lock_guard<std::mutex> lock(errorLock_);
    return Text(message_);
  }
  Text Intg_GetErrorMessageDetail() override {
    Record("Intg_GetErrorMessageDetail");
    std::lock_guard<std::mutex> lock(errorLock_);
    return Text(detail_);
  }

 private:
  static std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }
  static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
  static std::filesystem::path NativePath(std::u16string path) {
    for (char16_t& c : path) c = c == u'\\' ? u'/' : c;
    return std::filesystem::path(path);
  }

  static size_t Append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
  }

  void Fail(const std::string& detail) {
    std::lock_guard<std::mutex> lock(errorLock_);
    message_ = failureMessage;
    detail_ = Wide(detail);
  }

  // GET of a path of the server; redirects are followed only to paths of the same server.
  bool Get(std::string path, std::string& body) {
    {
      // Each operation reports its own failure only.
      std::lock_guard<std::mutex> lock(errorLock_);
      message_.clear();
      detail_.clear();
    }
    for (int redirects = 0; redirects < 5; ++redirects) {
      CURL* curl = curl_easy_init();
      if (curl == nullptr) break;
      const std::string url = server_ + path;
      body.clear();
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
      const CURLcode result = curl_easy_perform(curl);
      long status = 0;
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      const std::string next = location != nullptr ? location : "";
      curl_easy_cleanup(curl);
      if (result != CURLE_OK) {
        Fail(url + ": " + curl_easy_strerror(result));
        return false;
      }
      if (status >= 300 && status < 400) {
        if (next.rfind(server_ + "/", 0) != 0) {
          Fail(url + ": redirected away from the test server");
          return false;
        }
        path = next.substr(server_.size());
        continue;
      }
      if (status != 200) {
        Fail(url + ": HTTP " + std::to_string(status));
        return false;
      }
      return true;
    }
    Fail(server_ + path + ": too many redirects");
    return false;
  }

  Text Save(const std::filesystem::path& file, const std::string& body) {
    std::ofstream out(file, std::ios::binary);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    if (!out) {
      Fail(file.string() + ": cannot write");
      return Text();
    }
    return Text(file.u16string());
  }

  std::string server_;
  std::filesystem::path folder_;
  std::string memory_;
  std::mutex errorLock_;
  std::u16string message_;
  std::u16string detail_;
};

}  // namespace testsupport
