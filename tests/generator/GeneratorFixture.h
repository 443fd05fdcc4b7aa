// What the generator tests share: a report callback that records what it is told and answers
// folders of the test's choosing, and a fixture with a registry, a parameter store, a document
// and a generator of the test's own, over a scratch configuration folder in which "oxt" sources
// open with the test loader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPage.h"
#include "foundation/WarningList.h"
#include "generator/DLConfigManager.h"
#include "generator/DLLoaderManager.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ZODGenerator.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {

class RecordingReport : public IGeneratorReport_Callback {
 public:
  RecordingReport();

  bool ReportMessage(const DLMessageRecord* message) override;
  bool ReportProgress(uint8_t percent, int page, int pageCount) override;
  bool GetPassword(char16_t* buffer, int capacity) override;
  bool GetLoaderFolder(char16_t* buffer, int capacity) override { return Answer(loaderFolder, buffer, capacity); }
  bool GetConfigFolder(char16_t* buffer, int capacity) override { return Answer(configFolder, buffer, capacity); }
  bool GetDefaultLoaderFolder(char16_t* buffer, int capacity) override {
    return Answer(defaultFolder, buffer, capacity);
  }
  HMODULE GetHostModule() override { return host; }
  void ReportFileContent(int type) override { contentTypes.push_back(type); }
  void ReportLoaderComment(const char16_t* text) override { comments.emplace_back(text); }
  bool IsTimingEnabled() override { return timing; }
  void ReportTiming(const DLString& text) override { timings.emplace_back(text.GetData()); }
  bool DeferTextLines() override { return deferTextLines; }

  // Whether a message of that code was reported, and the text of the last one.
  bool HasMessage(int32_t code) const;
  std::u16string MessageText(int32_t code) const;

  std::u16string loaderFolder = u"" OXU_TEST_LOADERS;
  std::u16string configFolder;
  std::u16string defaultFolder;
  std::u16string password;
  bool timing = false;
  bool deferTextLines = false;
  HMODULE host;

  std::vector<std::pair<int32_t, std::u16string>> messages;
  std::vector<std::u16string> comments;
  std::vector<int> contentTypes;
  std::vector<std::u16string> timings;
  std::vector<std::tuple<int, int, int>> progress;

 private:
  static bool Answer(const std::u16string& folder, char16_t* buffer, int capacity);
};

class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest();
  ~GeneratorTest() override;

  // Writes a source into the scratch folder, the signature line added; its path.
  DLString Source(const std::string& name, const std::string& body);
  // Writes a configuration file into the configuration folder.
  void Config(const std::string& name, const std::string& xml);
  // Opens the source with the generator; the document key (empty when it did not open).
  DLString Open(const DLString& path, int* pageCount = nullptr);
  // Opens the source and reads one of its pages into `page`.
  bool ReadSource(const DLString& path, ZODPage& page, int pageIndex = 0);
  std::u16string Scratch(const std::string& leaf) const { return scratch.Wide(leaf); }

  testsupport::ScratchFolder scratch;
  RecordingReport report;
  DLConfigManager store;
  DLLoaderManager registry{store};
  ZODElaborateDocument document;
  ZODGenerator generator{registry};
};

// The page's records described as the record dump describes them.
std::string DumpPage(ZODPage& page);
// A text for a test's failure message.
std::string Utf8(std::u16string_view text);
// Whether the list holds the text as one of its entries.
bool Contains(const std::vector<std::u16string>& list, const std::u16string& text);

}  // namespace OXU::testing
