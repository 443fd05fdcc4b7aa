// What the generator tells its host and asks of it while it turns a source into pages:
// messages, progress, a password, the folders of the loader libraries and their configuration,
// the module that loaders call back into, timings. The viewer, the converter and headless
// documents each implement it; the document hands its implementation to the generator.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "generator/DLInsertRecords.h"
#include "platform/wintypes.h"

namespace OXU {

// Messages the generator reports: a configuration file it could not use.
constexpr int32_t kMessageConfiguration = 101;

// Folder answers come with a trailing separator; every buffer holds this many characters.
constexpr int kReportFolderCapacity = 1024;

class IGeneratorReport_Callback {
 public:
  virtual ~IGeneratorReport_Callback() = default;

  virtual bool ReportMessage(const DLMessageRecord* message) = 0;
  virtual bool ReportProgress(uint8_t percent, int page, int pageCount) = 0;
  virtual bool GetPassword(char16_t* buffer, int capacity) = 0;
  // The folder of the loader libraries.
  virtual bool GetLoaderFolder(char16_t* buffer, int capacity) = 0;
  // The writable folder of "loader-config.xml" and the parameter files.
  virtual bool GetConfigFolder(char16_t* buffer, int capacity) = 0;
  // The folder where the shipped configuration files lie.
  virtual bool GetDefaultLoaderFolder(char16_t* buffer, int capacity) = 0;
  // The module that exports DLGEN_DLInsert; its folder stands in for every folder not given.
  virtual HMODULE GetHostModule() = 0;
  // The source's content type (1 to 3) as its loader announced it.
  virtual void ReportFileContent(int type) = 0;
  virtual void ReportLoaderComment(const char16_t* /*text*/) {}
  virtual bool LoaderRequest(int /*a*/, int /*b*/, int /*c*/) { return false; }
  virtual bool IsTimingEnabled() { return false; }
  virtual void ReportTiming(const DLString& /*text*/) {}
  // True: pages are read without their text lines, which are built when first needed.
  virtual bool DeferTextLines() { return false; }
  virtual void Reserved() {}
};

// Hands a message of that code and text to the callback; false without one.
inline bool ReportMessageText(IGeneratorReport_Callback* callback, int32_t code, const DLString& text) {
  if (!callback) return false;
  const DLMessageRecord message{code, text.GetData()};
  return callback->ReportMessage(&message);
}

}  // namespace OXU
