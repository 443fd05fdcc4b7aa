// A control scripted for the publish driver and its dialogs: its parameters, the document's
// facts and current page, and a record of the members and host operations called.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/IExportController.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"
#include "ui/tasks/IExportHost.h"

namespace OXU::testing {

// Answers the export code from public fields that a test sets beforehand, and carries out no
// export. Export, delivery, server security and burn-in operations are appended to calls as short
// texts, in the order they arrive, so a test can compare the whole sequence. File browsing and
// banner editing have lists of their own, and help keeps just the last context asked for.
class ScriptedControl final : public IExportHost {
 public:
  // There are three outcomes. Without parameters the result is false. With them it is true even
  // for an unknown key, but value is then left untouched, so whatever the caller put there stays.
  // A known key overwrites it.
  bool GetParameter(const char16_t* key, Parameter& value) const override {
    if (!hasParameters) return false;
    const auto found = parameters.find(key);
    if (found != parameters.end()) value = found->second;
    return true;
  }
  bool HasFileManager() const override { return true; }
  bool IsHostHandled(int kind) const override { return hostHandled.count(kind) != 0; }
  bool IsIntegrationMode() const override { return integration; }
  // The kind is recorded before the outcome is decided, so refused requests are seen too. An empty
  // browseAnswer plays the user cancelling: the name is emptied and the result is false.
  bool BrowseOutput(int kind, DLString& name) override {
    browsed.push_back(kind);
    name = browseAnswer;
    return browseAnswer.GetLength() > 0;
  }
  // Commands are available unless a test lists them in disabled.
  bool IsCommandAvailable(int32_t command) override { return disabled.count(command) == 0; }
  bool HasActiveDocument() override { return true; }
  bool IsDisplayListDocument() override { return sealed; }
  bool WaitForCompleteDocument() override { return packageComplete; }
  std::unique_ptr<IExportController> CreateExportController() override { return nullptr; }
  ExportDocumentFacts GetDocumentFacts() override { return facts; }
  void ExportPDFEx(const COXPDFExportSettings& settings) override { calls.push_back(u"pdf " + Text(settings.Filename)); }
  // A file name of "/out/file" at 300 dpi is recorded as "tiff /out/file 300".
  void ExportTiffEx(const COXTIFFExportSettings& settings, int32_t dpi) override {
    calls.push_back(u"tiff " + Text(settings.Filename) + u" " + Number(dpi));
  }
  void ExportCSFEx(const COXCSFExportSettings& settings) override { calls.push_back(u"csf " + Text(settings.Filename)); }
  // Output type 2 gives "temp2". No file is made and nothing is recorded.
  DLString MakeCsfOutputName(int32_t outputType) override { return DLString((u"temp" + Number(outputType)).c_str()); }
  void DeliverCsf(int32_t outputType, const DLString& file) override {
    calls.push_back(u"deliver " + Number(outputType) + u" " + Text(file));
  }
  // The request is recorded even when serverSecurityFile is empty and the result is false.
  bool GetServerSecurityFile(DLString& path) override {
    calls.push_back(u"server security");
    path = serverSecurityFile;
    return path.GetLength() > 0;
  }
  void PrepareMarkupsForBurnIn() override { calls.push_back(u"prepare burn-in"); }
  // The flag becomes part of the recorded text, so a test can tell a written export from a failed
  // one and see that this came after the prepare call.
  void FinishMarkupBurnIn(bool written) override {
    calls.push_back(written ? u"finish burn-in written" : u"finish burn-in not written");
  }
  static std::u16string Text(const DLString& text) { return text.GetData(); }
  static std::u16string Number(int32_t value) { return Text(DLString(static_cast<int>(value))); }

  // Replaces the whole parameter under the key: anything not passed goes back to 0, false and
  // black, whatever an earlier call set.
  void Set(const char16_t* key, const char16_t* text, int32_t number = 0, bool flag = false) {
    parameters[key] = Parameter{text, number, flag, DLColor(0, 0, 0), 0};
  }
  const std::vector<std::u16string>& Calls() const { return calls; }

  HWND GetDialogParent() override { return nullptr; }
  bool GetCurrentPageInfo(COXPageInfo& info) override {
    info = page;
    return true;
  }
  int GetLayerCount() override { return layers; }
  bool IsMarkupOpen() override { return markupOpen; }
  bool HasRotatedPages() override { return rotated; }
  void ShowHelp(int context) override { help = context; }
  void EditBanners(bool print) override { bannersEdited.push_back(print); }
  // The two counts are separate fields and nothing here keeps them consistent, so a test that sets
  // burnedRedactions should set redactions to match.
  int CountRedactions(bool burnedOnly) override { return burnedOnly ? burnedRedactions : redactions; }
  bool RedactionsNotBurnedIn() override { return true; }
  DLString GetViewWatermark(bool& editable) override {
    editable = true;
    return watermark;
  }
  void SetViewWatermark(const DLString& text) override { watermark = text; }
  // Unlike the watermark, the banner is reported as not editable, though SetViewBanner would still
  // store a text.
  DLString GetViewBanner(bool& editable) override {
    editable = false;
    return banner;
  }
  void SetViewBanner(const DLString& text) override { banner = text; }

  bool hasParameters = true;
  bool integration = false;
  bool packageComplete = true;
  bool sealed = false;
  std::map<std::u16string, Parameter> parameters;
  std::set<int> hostHandled;
  std::set<int32_t> disabled;
  DLString browseAnswer = u"/out/file";
  DLString serverSecurityFile;  // empty: the server gives none
  std::vector<int> browsed;
  std::vector<std::u16string> calls;
  // These facts and the page below are filled by position and so depend on the member order of
  // their structs.
  ExportDocumentFacts facts{10, false, false};
  COXPageInfo page{u"", u"", 8.5, 11.0, 1.0, false, false, 0, 2, 10};
  int layers = 0;
  bool markupOpen = false;
  bool rotated = false;
  int help = 0;
  std::vector<bool> bannersEdited;
  int redactions = 0;
  int burnedRedactions = 0;
  DLString watermark = u"view mark";
  DLString banner = u"view banner";
};

}  // namespace OXU::testing
