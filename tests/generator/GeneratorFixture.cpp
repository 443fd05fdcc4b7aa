/*
 * Writes a small loader setup into a scratch folder and wires a generator to it, so tests can
 * write "oxt" sources, open them and look at the resulting page as text. The constructor puts down
 * the three XML files, points the recording callback at their folder, then joins document to
 * callback and generator to document. ReadSource builds on Open, which turns a path into a
 * document key. What the host side is told piles up in the callback's vectors for tests to query.
 */
#include "GeneratorFixture.h"

#include <algorithm>
#include <filesystem>

#include "displaylist/elements/ZODDumpList.h"
#include "foundation/WarningList.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::testing {

namespace {

// The config attribute must match the name the constructor gives kLoaderParameters on disk,
// oxt2dl.xml.
constexpr const char* kLoaderConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<LoaderList>
  <LoaderEntry filename="oxt2dl.dll" config="oxt2dl.xml">
    <ExtensionList><ExtensionEntry ext="oxt"/></ExtensionList>
  </LoaderEntry>
</LoaderList>
)";

constexpr const char* kLoaderParameters = R"(<?xml version="1.0" encoding="UTF-8"?>
<ParameterList name="oxt2dl">
  <Parameter name="Greeting" value="Hello"/>
</ParameterList>
)";

constexpr const char* kSystemConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<ParameterList name="qiv_section">
  <Parameter name="unsortedtextdump" value="false"/>
</ParameterList>
)";

}  // namespace

RecordingReport::RecordingReport() : host(GetInsertHostModule()) {}

bool RecordingReport::Answer(const std::u16string& folder, char16_t* buffer, int capacity) {
  // The strict bound leaves room for the terminator: "Hello" needs capacity 6 and is refused at 5.
  // A refusal leaves the buffer as it was.
  if (folder.empty() || folder.size() >= static_cast<size_t>(capacity)) return false;
  std::copy(folder.begin(), folder.end(), buffer);
  buffer[folder.size()] = u'\0';
  return true;
}

bool RecordingReport::ReportMessage(const DLMessageRecord* message) {
  messages.emplace_back(message->code, message->text ? message->text : u"");
  return true;
}

bool RecordingReport::ReportProgress(uint8_t percent, int page, int pageCount) {
  progress.emplace_back(percent, page, pageCount);
  return true;
}

bool RecordingReport::GetPassword(char16_t* buffer, int capacity) { return Answer(password, buffer, capacity); }

bool RecordingReport::HasMessage(int32_t code) const {
  return std::any_of(messages.begin(), messages.end(), [code](const auto& m) { return m.first == code; });
}

std::u16string RecordingReport::MessageText(int32_t code) const {
  std::u16string text;
  for (const auto& [known, message] : messages)
    if (known == code) text = message;
  // Empty both when the code never came and when its text was empty; HasMessage tells the two
  // apart.
  return text;
}

GeneratorTest::GeneratorTest() {
  std::filesystem::create_directories(scratch.path() / "config");
  report.configFolder = scratch.Wide("config/");
  Config("loader-config.xml", kLoaderConfig);
  Config("oxt2dl.xml", kLoaderParameters);
  Config("system-config.xml", kSystemConfig);
  document.SetReportCallback(&report);
  generator.SetDocument(&document);
  // The fixture does not own this list, so it is cleared here and again in the destructor to keep
  // warnings from leaking between tests.
  GetWarningList().Clear();
}

GeneratorTest::~GeneratorTest() { GetWarningList().Clear(); }

DLString GeneratorTest::Source(const std::string& name, const std::string& body) {
  testsupport::WriteBytes(scratch.Native(name), "oxt 1\n" + body);
  return DLString(scratch.Wide(name).c_str());
}

void GeneratorTest::Config(const std::string& name, const std::string& xml) {
  testsupport::WriteBytes(scratch.Native("config/" + name), xml);
}

DLString GeneratorTest::Open(const DLString& path, int* pageCount) {
  DLString key;
  int count = 0;
  bool named = false;
  // The call's outcome is read from the key it fills in, which stays empty on failure.
  generator.OpenSourceFile(key, nullptr, path, DLString(), &count, &named);
  if (pageCount) *pageCount = count;
  return key;
}

bool GeneratorTest::ReadSource(const DLString& path, ZODPage& page, int pageIndex) {
  const DLString key = Open(path);
  // An empty key short-circuits, so ReadPage never runs for a source that did not open.
  return key.GetLength() > 0 && generator.ReadPage(&page, key, pageIndex, pageIndex);
}

std::string DumpPage(ZODPage& page) {
  ZODDumpList dump;
  ZODDisplayList& list = page.GetDisplayList();
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) (*it)->Dump(dump);
  return dump.ToText().ToMultiByte(false, DLString::EncUTF8, false);
}

std::string Utf8(std::u16string_view text) { return kernel::ToUtf8(text); }

bool Contains(const std::vector<std::u16string>& list, const std::u16string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace OXU::testing
