// The report callback of documents without a host to talk to: every query is refused, every
// report is dropped, and the loader libraries (with their configuration) are those in the
// "Oxu.Loaders" folder beside the program.
#pragma once

#include "generator/IGeneratorReport_Callback.h"

namespace OXU {

class CGeneratorDoNothingCallback : public IGeneratorReport_Callback {
 public:
  explicit CGeneratorDoNothingCallback(HMODULE hostModule) : hostModule_(hostModule) {}

  bool ReportMessage(const DLMessageRecord*) override { return false; }
  bool ReportProgress(uint8_t, int, int) override { return false; }
  bool GetPassword(char16_t*, int) override { return false; }
  bool GetLoaderFolder(char16_t* buffer, int capacity) override { return GetLoadersBesideProgram(buffer, capacity); }
  bool GetConfigFolder(char16_t* buffer, int capacity) override { return GetLoadersBesideProgram(buffer, capacity); }
  bool GetDefaultLoaderFolder(char16_t* buffer, int capacity) override {
    return GetLoadersBesideProgram(buffer, capacity);
  }
  HMODULE GetHostModule() override { return hostModule_; }
  void ReportFileContent(int) override {}

 private:
  // The program's folder followed by "Oxu.Loaders/", when that folder can be read.
  static bool GetLoadersBesideProgram(char16_t* buffer, int capacity);

  HMODULE hostModule_;
};

}  // namespace OXU
