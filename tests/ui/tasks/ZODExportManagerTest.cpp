// The publish driver on a scripted control: the stored settings it reloads from the parameters,
// the export parameters, the rights word of a container, and how an interactive publish ends
// (a file asked for, the member called, or nothing when a command, a dialog or the user stops it).
// The options dialogs are switched off here; their own tests answer them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "ui/tasks/ScriptedExportHost.h"
#include "ui/tasks/ZODExportManager.h"

namespace OXU {
namespace {

using Outcome = ZODExportManager::PublishOutcome;
using testing::ScriptedControl;

class ZODExportManagerTest : public ::testing::Test {
 protected:
  ZODExportManagerTest() {
    control.Set(u"exportoutputtype", u"0");
    for (const char16_t* on : {u"securityoptionsfromserver", u"enablelayers"}) control.Set(on, u"true", 0, true);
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
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kRan);
  manager.GetTIFFSettings().Dpi = 150;
  EXPECT_EQ(manager.PublishToTIFF(), Outcome::kRan);
  // A document of one raster image is published at the image's resolution.
  manager.GetTIFFSettings().SingleRaster = 1;
  manager.GetTIFFSettings().SingleRasterDpi = 200;
  EXPECT_EQ(manager.PublishToTIFF(), Outcome::kRan);
  EXPECT_EQ(control.browsed, (std::vector<int>{9, 10, 10}));
  EXPECT_EQ(control.Calls(),
            (std::vector<std::u16string>{u"pdf /out/file", u"tiff /out/file 150", u"tiff /out/file 200"}));

  // A cancelled file dialog, or a command that is not available, publishes nothing.
  control.browseAnswer = DLString();
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kStopped);
  control.browseAnswer = u"/out/file";
  control.disabled.insert(ZODExportManager::kPublishPdfCommand);
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kStopped);
  EXPECT_EQ(control.calls.size(), 3u);

  // Other outputs need no file name: the member makes its temporary file.
  control.disabled.clear();
  control.calls.clear();
  manager.GetPDFSettings().OutputDestination = 2;
  EXPECT_EQ(manager.PublishToPDF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"pdf "}));
}

TEST_F(ZODExportManagerTest, AContainerIsPublishedWithoutDialogsOnlyWhereNoneIsDue) {
  // In integration mode the server's security settings are asked for first: without them
  // nothing is published; with them the container is, and their file goes afterwards.
  control.integration = true;
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kStopped);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"server security"}));
  EXPECT_TRUE(control.browsed.empty());
  const testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("security.xml"), "<CSFSecurity/>");
  control.serverSecurityFile = folder.Wide("security.xml").c_str();
  control.calls.clear();
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"server security", u"csf /out/file"}));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("security.xml")));
  // A member's own write asks for them itself, and without them writes nothing.
  control.serverSecurityFile = DLString();
  control.facts.pageCount = 1;
  control.calls.clear();
  COXCSFExportSettings settings;
  EXPECT_FALSE(manager.RunCSFExport(settings));
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"server security"}));

  // Without them and without the options dialog only the file is asked for.
  control.Set(u"securityoptionsfromserver", u"false");
  control.calls.clear();
  EXPECT_EQ(manager.PublishToCSF(), Outcome::kRan);
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"csf /out/file"}));

  // A sealed container without redactions handed to the host needs no dialog outside
  // integration.
  control.integration = false;
  control.sealed = true;
  control.calls.clear();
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

// A container burns the redactions in unless a password guards the unredacted view, or it is
// asked to finalize them: the burn-in brackets the write, and is finished also when nothing was
// written.
TEST_F(ZODExportManagerTest, AContainerWriteIsBracketedByTheBurnInOnlyWhenItBurnsIn) {
  control.Set(u"securityoptionsfromserver", u"false");
  control.facts.pageCount = 1;
  const struct {
    int finalize, passwordGuarded;
    std::vector<std::u16string> calls;
  } cases[] = {
      {0, 0, {u"prepare burn-in", u"finish burn-in not written"}},
      {1, 1, {u"prepare burn-in", u"finish burn-in not written"}},
      {0, 1, {}},
  };
  for (const auto& c : cases) {
    COXCSFExportSettings settings;
    settings.FinalizeRedactions = c.finalize;
    settings.RedactionPasswordProtected = c.passwordGuarded;
    control.calls.clear();
    EXPECT_FALSE(manager.RunCSFExport(settings));
    EXPECT_EQ(control.Calls(), c.calls) << c.finalize << " " << c.passwordGuarded;
  }
}

}  // namespace
}  // namespace OXU
