// The exporter base: the checks before anything is written, output page sizes, the page list
// and the markup layers' states around an export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "export/CTIFFExporter.h"
#include "export/ExportFixture.h"
#include "export/ZODBaseExporter.h"
#include "markup/model/MarkupLayerStates.h"

namespace exporttest {
namespace {

using namespace OXU;

// An exporter that checks and writes nothing, with the PDF exporter's largest page side.
class SizingExporter : public ZODBaseExporter {
 public:
  // The base class gets the kind and the 200 inch limit here because the size cases below compute
  // their expected values from that limit.
  SizingExporter(IExportController* controller, uint32_t options) : ZODBaseExporter(controller, options) {
    exporterKind_ = kExporterPdf;
    SetMaximumPageSize(200.0f);
  }
  // Runs the checks on the path and stops there, so a result of kExportDone means that the checks
  // passed, not that a file exists.
  int ExportDocument(const DLString& path) override { return ValidateExport(path) ? kExportDone : kExportFailed; }
  int WritePage(const DLString&, int) override { return kExportDone; }
};

// Tells a thrown code from a returned one: the result of RunExport is dropped, so an export that
// fails by its return value gives -1 just as a successful one does. An exception of another type
// is not caught and fails the test.
int ThrownCode(ZODBaseExporter& exporter, const DLString& path) {
  try {
    RunExport(exporter, path);
  } catch (ZODBaseExporter::ExportExceptionCode code) {
    return code;
  }
  return -1;
}

using ExporterBaseTest = ExportTest;

TEST_F(ExporterBaseTest, PageOutsideTheDocumentThrowsBeforeAnythingIsWritten) {
  AddPage(8.5f, 11.0f);
  AddPage(8.5f, 11.0f);
  // With two pages the valid indices are 0 and 1. The first list is below the range; the second
  // starts with a good page and ends one past the last, so the missing file also shows that page 0
  // was not written before page 2 was refused.
  for (const std::vector<int>& pages : {std::vector<int>{-1}, std::vector<int>{0, 2}}) {
    CTIFFExporter exporter(&controller, 0);
    exporter.SetResolution(50);
    exporter.SetPages(pages);
    EXPECT_EQ(ThrownCode(exporter, WidePath("out.tif")), ZODBaseExporter::kPageOutOfRange);
    EXPECT_FALSE(std::filesystem::exists(Path("out.tif")));
  }
}

TEST_F(ExporterBaseTest, EmptyPageListBecomesEveryPage) {
  for (int i = 0; i < 3; ++i) AddPage(8.5f, 11.0f);
  SizingExporter exporter(&controller, 0);
  // No page list is set and the preparation step is called on its own, so the list 0, 1, 2 read
  // back on the next line comes from that step.
  exporter.PrepareDocument(WidePath("out"));
  EXPECT_EQ(exporter.GetPages(), (std::vector<int>{0, 1, 2}));
  exporter.RestoreDocument(WidePath("out"));
}

struct SizeCase {
  const char* name;
  float width, height;  // of the page, inches
  uint32_t options;
  float rotation;
  float fixedWidth, fixedHeight;
  float expectedWidth, expectedHeight;
};

// The limit scales both sides by one factor: 300 x 10 shrinks by 200/300, which gives 200 x
// 6.6667. A turn counts from pi/4 and no longer at 3 pi/4; a counted turn swaps the sides, 11 x
// 8.5 becoming 8.5 x 11. Sides of -1 mean that no fixed size is set.
TEST_F(ExporterBaseTest, OutputPageSizes) {
  constexpr float pi = std::numbers::pi_v<float>;
  const SizeCase cases[] = {
      {"wide page at the largest side", 300, 10, 0, 0, -1, -1, 200, 6.6667f},
      {"tall page at the largest side", 10, 300, 0, 0, -1, -1, 6.6667f, 200},
      {"a fixed size needs both sides", 11, 8.5f, 0, 0, 8.5f, 0, 11, 8.5f},
      {"a fixed size of both sides", 11, 8.5f, 0, 0, 8.5f, 14, 8.5f, 14},
      {"kept rotation of a quarter turn", 11, 8.5f, kExportKeepRotation, pi / 2, -1, -1, 8.5f, 11},
      {"an eighth turn is already turned", 11, 8.5f, kExportKeepRotation, pi / 4, -1, -1, 8.5f, 11},
      {"three eighths are not", 11, 8.5f, kExportKeepRotation, 3 * pi / 4, -1, -1, 11, 8.5f},
      {"rotation not kept", 11, 8.5f, 0, pi / 2, -1, -1, 11, 8.5f},
  };
  int page = 0;
  for (const SizeCase& c : cases) {
    AddPage(c.width, c.height);
    // The rotation belongs to the page just appended, so the counter must stay equal to the index
    // of the last page. It moves on once per case, in the size query below; adding or dropping a
    // page elsewhere in the loop would pair cases with the wrong pages.
    controller.SetPageRotation(page, c.rotation);
    SizingExporter exporter(&controller, c.options);
    exporter.SetFixedPageSize(c.fixedWidth, c.fixedHeight);
    float width = 0, height = 0;
    exporter.GetPageSizeInches(page++, width, height);
    EXPECT_NEAR(width, c.expectedWidth, 1e-3) << c.name;
    EXPECT_NEAR(height, c.expectedHeight, 1e-3) << c.name;
  }
}

TEST_F(ExporterBaseTest, HostKeepsTiffPagesWithinSixtyInches) {
  AddPage(100.0f, 50.0f);
  CTIFFExporter exporter(&controller, 0);
  float width = 0, height = 0;
  // The test sets no limit on this exporter, yet the page comes out scaled by 60/100: 100 becomes
  // 60 and 50 becomes 30, so the proportions stay.
  exporter.GetPageSizeInches(0, width, height);
  EXPECT_NEAR(width, 60.0f, 1e-3);
  EXPECT_NEAR(height, 30.0f, 1e-3);
}

TEST_F(ExporterBaseTest, SecureDocumentNeedsEveryRightAndNoExpiry) {
  AddPage(8.5f, 11.0f);
  // These bits together make 0x30BF. The bit 0x400 is not among them: adding it refuses the export
  // although the whole mask is granted, and taking out 0x1000 alone is enough to refuse it too.
  constexpr uint32_t kEveryRight = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x80 | 0x1000 | 0x2000;
  SizingExporter exporter(&controller, 0);
  document.SetSecurity(kEveryRight, 0);
  EXPECT_TRUE(exporter.ValidateExport(WidePath("out")));
  document.SetSecurity(kEveryRight | 0x400, 0);
  EXPECT_FALSE(exporter.ValidateExport(WidePath("out")));
  document.SetSecurity(kEveryRight & ~0x1000u, 0);
  EXPECT_FALSE(exporter.ValidateExport(WidePath("out")));
}

TEST_F(ExporterBaseTest, ResultCodesOfTheChecks) {
  AddPage(8.5f, 11.0f);
  SizingExporter exporter(&controller, kExportReasonReport);
  EXPECT_EQ(ThrownCode(exporter, DLString()), ZODBaseExporter::kEmptyOutputPath);
  // Nothing creates the folder "missing", so the path is well formed but no file can be made
  // there.
  EXPECT_EQ(ThrownCode(exporter, WidePath("missing/out.tif")), ZODBaseExporter::kOutputNotCreatable);
  exporter.SetExtraPagesTextFile(WidePath("missing/extra.txt"));
  // The output path is a good one this time, which leaves the text file as the reason for the
  // refusal.
  EXPECT_EQ(ThrownCode(exporter, WidePath("out.tif")), ZODBaseExporter::kTextFileNotCreatable);

  // The file made to test the output goes again; a file already there stays as it was.
  exporter.SetExtraPagesTextFile(DLString());
  EXPECT_TRUE(exporter.ValidateExport(WidePath("new.tif")));
  EXPECT_FALSE(std::filesystem::exists(Path("new.tif")));
  { std::ofstream(Path("old.tif")) << "old"; }
  EXPECT_TRUE(exporter.ValidateExport(WidePath("old.tif")));
  // Three bytes are the word "old". A check that opened the file for writing from scratch would
  // leave it with size 0.
  EXPECT_EQ(std::filesystem::file_size(Path("old.tif")), 3u);
}

TEST_F(ExporterBaseTest, LayerStatesAreTheSameAfterAnExportAndAfterAThrow) {
  AddPage(8.5f, 11.0f);
  // These starting values differ from those an export sets, which are mode 2 and no preview as
  // read in the last block, so a state that was not given back would show.
  layer.SetRedactionMode(1);
  layer.SetEditable(false);
  layer.SetRedactionPreview(true);
  // The text passed in names the step in the failure message, since the same three checks run
  // after each of the three ways an exporter can finish.
  const auto expectRestored = [&](const char* when) {
    EXPECT_EQ(layer.GetRedactionMode(), 1) << when;
    EXPECT_FALSE(layer.IsEditable()) << when;
    EXPECT_TRUE(layer.IsRedactionPreview()) << when;
  };
  {
    CTIFFExporter exporter(&controller, kExportMarkupModeBit0 | kExportMarkupModeBit1);
    exporter.SetResolution(50);
    EXPECT_EQ(RunExport(exporter, WidePath("out.tif")), kExportDone);
    expectRestored("after an export");
  }
  {
    CTIFFExporter exporter(&controller, kExportMarkupModeBit1);
    // Page -1 makes the run throw, so the states have to come back on the error path as well.
    exporter.SetPages({-1});
    EXPECT_EQ(ThrownCode(exporter, WidePath("out.tif")), ZODBaseExporter::kPageOutOfRange);
    expectRestored("after a throw");
  }
  {
    // An exporter that goes away between the steps gives the states back too.
    SizingExporter exporter(&controller, kExportMarkupModeBit1);
    // RestoreDocument is left out on purpose of this case: the states must return when the
    // exporter is destroyed at the closing brace, and so they are checked after the block.
    exporter.PrepareDocument(WidePath("out"));
    EXPECT_EQ(layer.GetRedactionMode(), 2);
    EXPECT_FALSE(layer.IsRedactionPreview());
  }
  expectRestored("after the exporter went");
}

TEST_F(ExporterBaseTest, ActiveLayerBurnInIsItsAppliedRedactions) {
  AddPage(8.5f, 11.0f);
  EXPECT_FALSE(IsActiveLayerBurnIn(markups));
  layer.SetRedactionsApplied(true);
  EXPECT_TRUE(IsActiveLayerBurnIn(markups));
  // The layer still has its redactions applied, but once detached it is no longer the active one,
  // and the answer turns false.
  markups.DetachRedlineDocument(&layer);
  EXPECT_FALSE(IsActiveLayerBurnIn(markups));
  // Leaves the layer attached again, as it was when the test began.
  markups.AttachEditDocument(&layer);
}

}  // namespace
}  // namespace exporttest
