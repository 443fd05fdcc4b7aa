// The publish driver on a scripted control: the stored settings it reloads from the parameters,
// the export parameters, the rights word of a container, and how an interactive publish ends
// (a file asked for, the member called, or nothing when a command, a dialog or the user stops it).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/IExportController.h"
#include "ui/tasks/IExportHost.h"
#include "ui/tasks/ZODExportManager.h"

namespace OXU {
namespace {

using Outcome = ZODExportManager::PublishOutcome;

class ScriptedControl final : public IExportHost {
 public:
  bool GetParameter(const char16_t* key, Parameter& value) const override {
    if (!hasParameters) return false;
    const auto found = parameters.find(key);
    if (found != parameters.end()) value = found->second;
    return true;
  }
  bool HasFileManager() const override { return true; }
  bool IsHostHandled(int kind) const override { return hostHandled.count(kind) != 0; }
  bool IsIntegrationMode() const override { return integration; }
  bool BrowseOutput(int kind, DLString& name) override {
    browsed.push_back(kind);
    name = browseAnswer;
    return browseAnswer.GetLength() > 0;
  }
  bool IsCommandAvailable(int32_t command) override { return disabled.count(command) == 0; }
  bool HasActiveDocument() override { return true; }
  bool IsDisplayListDocument() override { return sealed; }
  bool WaitForCompleteDocument() override { return packageComplete; }
  std::unique_ptr<IExportController> CreateExportController() override { return nullptr; }
  ExportDocumentFacts GetDocumentFacts() override { return {}; }
  void ExportPDFEx(const COXPDFExportSettings& settings) override { calls.push_back(u"pdf " + Text(settings.Filename)); }
  void ExportTiffEx(const COXTIFFExportSettings& settings, int32_t dpi) override {
    calls.push_back(u"tiff " + Text(settings.Filename) + u" " + Number(dpi));
  }
  void ExportCSFEx(const COXCSFExportSettings& settings) override { calls.push_back(u"csf " + Text(settings.Filename)); }
  DLString MakeCsfOutputName(int32_t outputType) override { return DLString((u"temp" + Number(outputType)).c_str()); }
  void DeliverCsf(int32_t outputType, const DLString& file) override {
    calls.push_back(u"deliver " + Number(outputType) + u" " + Text(file));
  }
  static std::u16string Text(const DLString& text) { return text.GetData(); }
  static std::u16string Number(int32_t value) { return Text(DLString(static_cast<int>(value))); }

  void Set(const char16_t* key, const char16_t* text, int32_t number = 0, bool flag = false) {
    parameters[key] = Parameter{text, number, flag, DLColor(0, 0, 0), 0};
  }
  const std::vector<std::u16string>& Calls() const { return calls; }

  bool hasParameters = true;
  bool integration = false;
  bool packageComplete = true;
  bool sealed = false;
  std::map<std::u16string, Parameter> parameters;
  std::set<int> hostHandled;
  std::set<int32_t> disabled;
  DLString browseAnswer = u"/out/file";
  std::vector<int> browsed;
  std::vector<std::u16string> calls;
};

class ZODExportManagerTest : public ::testing::Test {
 protected:
  ZODExportManagerTest() {
    control.Set(u"exportoutputtype", u"0");
    for (const char16_t* on : {u"displaypdfexportoptions", u"displaytiffexportoptions", u"displaycsfexportoptions",
                               u"securityoptionsfromserver", u"enablelayers"})
      control.Set(on, u"true", 0, true);
    control.Set(u"tiffexportdpi", u"300", 300);
    control.Set(u"tiffexportcompressiontype", u"LZW", 5);
    control.Set(u"pdfexportvectorcolormode", u"fullcolor", 2);
    control.Set(u"pdfexportrastercolormode", u"fullcolor", 2);
    control.Set(u"pdfexportmarkupcolormode", u"fullcolor", 2);
  }
  ScriptedControl control;
  ZODExportManager manager{&control};
};

TEST_F(ZODExportManagerTest, TheResolutionIsTakenOnlyWithinItsRange) {
  for (const auto& [dpi, stored] : std::vector<std::pair<int, int>>{{59, 300}, {60, 60}, {1200, 1200}, {1201, 1200}}) {
    control.Set(u"tiffexportdpi", u"", dpi);
    manager.UpdateChildren();
    EXPECT_EQ(manager.GetTIFFSettings().Dpi, stored) << dpi;
  }
}

TEST_F(ZODExportManagerTest, TheParametersSetTheStoredPdfSettings) {
  control.Set(u"pdfexportoutputlayermode", u"Visible");
  control.parameters[u"pdfexportoutputlayermode"].layerMode = 3;
  control.Set(u"pdfmarkuptype", u"COMMENT");
  control.Set(u"pdfexportcompatibility", u"1");
  control.Set(u"pdfexportpagesize", u"Tabloid (11.0 x 17.0 in)|in|11.0|17.0");
  control.Set(u"pdfexportusecurrentrotations", u"true", 0, true);
  control.Set(u"pdfexportvectoronecolor", u"10|20|30");
  control.parameters[u"pdfexportvectoronecolor"].colour = DLColor(10, 20, 30);
  control.Set(u"exportoutputtype", u"2", 2);
  manager.UpdateChildren();
  const COXPDFExportSettings& pdf = manager.GetPDFSettings();
  EXPECT_EQ(pdf.DoLayers, 1);
  EXPECT_EQ(pdf.LayeringMode, 3);
  EXPECT_EQ(pdf.MrkAsPDFAnnotations, 1);
  EXPECT_EQ(pdf.PDFCompatibility, 1);
  EXPECT_EQ(pdf.UseCustomPageSize, 1);
  EXPECT_DOUBLE_EQ(pdf.CustomPageWidth, 11.0);
  EXPECT_DOUBLE_EQ(pdf.CustomPageHeight, 17.0);
  EXPECT_EQ(pdf.ViewStateExports & 1, 1);
  EXPECT_EQ(pdf.VectorColor.red, 10);
  EXPECT_EQ(pdf.VectorColor.blue, 30);
  EXPECT_EQ(pdf.OutputDestination, 2);
  EXPECT_EQ(manager.GetCSFSettings().OutputDestination, 2);

  control.Set(u"pdfexportoutputlayermode", u"none");
  control.Set(u"pdfmarkuptype", u"choice");
  control.Set(u"pdfexportusecurrentrotations", u"false");
  manager.UpdateChildren();
  EXPECT_EQ(pdf.DoLayers, 0);
  EXPECT_EQ(pdf.MrkAsPDFAnnotations, 0);
  EXPECT_EQ(pdf.ViewStateExports & 1, 0);

  // Without a parameter object nothing is reloaded.
  control.hasParameters = false;
  manager.GetPDFSettings().DoLayers = 1;
  manager.UpdateChildren();
  EXPECT_EQ(pdf.DoLayers, 1);
}

TEST_F(ZODExportManagerTest, ExportParametersByTypeAndName) {
  struct Case {
    int32_t type;
    const char16_t* name;
    const char16_t* set;
    const char16_t* read;
  };
  const Case cases[] = {
      {1, u"FinalizeRedactions", u"false", u"false"},
      {1, u"finalizeredactions", u"TRUE!", u"true"},
      {2, u"WriteExtraPagesToText", u"Truely", u"true"},
      {2, u"WriteExtraPagesToText", u"yes", u"false"},
      {1, u"ExtraPagesTextFileName", u"/tmp/reasons.txt", u"/tmp/reasons.txt"},
      {3, u"FinalizeRedactions", u"false", u"false"},
      {3, u"WriteExtraPagesToText", u"true", u""},
      {3, u"ExtraPagesTextFileName", u"x", u""},
      {4, u"FinalizeRedactions", u"false", u""},
      {1, u"Unknown", u"true", u""},
  };
  for (const Case& c : cases) {
    manager.SetExportParam(c.type, c.name, c.set);
    EXPECT_EQ(std::u16string(manager.GetExportParam(c.type, c.name).GetData()), c.read)
        << "case " << (&c - cases);
  }
}

TEST_F(ZODExportManagerTest, TheRightsWordOfAContainer) {
  COXCSFExportSettings settings;
  settings.PermitPrintCopySave = settings.PermitMeasurement = settings.PermitMarkup = 0;
  EXPECT_EQ(ZODExportManager::GetCSFRightFlags(settings), 0x370u);
  settings.PasswordProtected = 1;
  settings.ExpireDateChoice = 2;
  EXPECT_EQ(ZODExportManager::GetCSFRightFlags(settings), 0x370u | 0x800u | 0x400u);
  settings.PasswordProtected = 0;
  settings.ExpireDateChoice = 0;
  settings.PermitPrintCopySave = settings.PermitMeasurement = settings.PermitMarkup = 1;
  EXPECT_EQ(ZODExportManager::GetCSFRightFlags(settings), 0x370u | 0x2009u | 0x4u | 0x1082u);
}

TEST_F(ZODExportManagerTest, AnInteractivePublishAsksForTheFileThenCallsTheMember) {
  // The options dialogs are asked for by default: without them nothing is published.
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kUnavailable);
  EXPECT_EQ(manager.PublishToTIFF(), Outcome::kUnavailable);
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kUnavailable);
  EXPECT_TRUE(control.calls.empty());

  control.Set(u"displaypdfexportoptions", u"false");
  control.Set(u"displaytiffexportoptions", u"false");
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kRan);
  manager.GetTIFFSettings().Dpi = 150;
  EXPECT_EQ(manager.PublishToTIFF(), Outcome::kRan);
  EXPECT_EQ(control.browsed, (std::vector<int>{9, 10}));
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"pdf /out/file", u"tiff /out/file 150"}));

  // A cancelled file dialog, or a command that is not available, publishes nothing.
  control.browseAnswer = DLString();
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kStopped);
  control.browseAnswer = u"/out/file";
  control.disabled.insert(ZODExportManager::kPublishPdfCommand);
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kStopped);
  EXPECT_EQ(control.calls.size(), 2u);

  // Other outputs need no file name: the member makes its temporary file.
  control.disabled.clear();
  control.calls.clear();
  manager.GetPDFSettings().OutputDestination = 2;
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"pdf "}));
}

TEST_F(ZODExportManagerTest, AContainerIsPublishedWithoutDialogsOnlyWhereNoneIsDue) {
  // A document that is not a sealed container has its options asked for, in integration mode
  // too while the parameters ask; the server's security settings are not fetched.
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kUnavailable);
  control.integration = true;
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kUnavailable);
  control.Set(u"securityoptionsfromserver", u"false");
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kUnavailable);
  EXPECT_TRUE(control.calls.empty());
  // Without the options dialog nothing is asked: a file output asks for its name.
  control.Set(u"displaycsfexportoptions", u"false");
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"csf /out/file"}));

  // A sealed container handed to the host needs no dialog outside integration; other outputs
  // need the output choice.
  control.integration = false;
  control.sealed = true;
  control.calls.clear();
  manager.GetCSFSettings().OutputDestination = 0;
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kUnavailable);
  manager.GetCSFSettings().OutputDestination = 2;
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"csf temp2", u"deliver 2 temp2"}));

  // A host that answers the request itself sees no dialog.
  control.sealed = false;
  control.calls.clear();
  control.hostHandled.insert(12);
  manager.GetCSFSettings().OutputDestination = 1;
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"csf temp1", u"deliver 1 temp1"}));
}

TEST_F(ZODExportManagerTest, StoppingTheWaitForThePackageCancelsTheRun) {
  control.packageComplete = false;
  COXPDFExportSettings settings;
  EXPECT_FALSE(manager.RunPDFExport(settings));
  EXPECT_TRUE(manager.WasCancelled());
}

}  // namespace
}  // namespace OXU
