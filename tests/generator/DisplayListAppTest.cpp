/*
 * Exercises CRedlineableDisplayListApp through its public calls: texts, counts, palette, settings,
 * host callback, shutdown, changemarks, printer name and gradient fill. Each test builds its own
 * application object, so changes to texts, settings or palette do not carry over to the next. The
 * clipboard image file and the gradient fill binding live outside that object, so the tests on
 * them set up or check that state themselves. A small host and a counting subclass stand in where
 * a callback or the saving of defaults has to be observed.
 */
#include <gtest/gtest.h>

#include <string>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/SystemGradientFill.h"
#include "foundation/VirtualFile.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "render/ZODIsoBanners.h"

namespace OXU {
namespace {

std::string Narrow(const DLString& text) { return DLString(text).ToMultiByte(); }

// A host whose settings folder is the pen-mapping fixtures, counting the saves of defaults.
class SettingsHost : public CDLUIDoNothingCallback {
 public:
  // Returning false tells the caller there is no folder. No test here fills the folder, so that is
  // the answer each time.
  bool GetSettingsText(char16_t* buffer, int capacity) override {
    if (folder.GetLength() == 0) return false;
    CopyTruncated(folder, buffer, capacity);
    return true;
  }
  DLString folder;
};

class CountingApp : public CRedlineableDisplayListApp {
 public:
  // The base version is not called, so a test sees how often defaults would be saved without
  // saving them.
  void SaveDefaults() override { ++saves; }
  int saves = 0;
};

TEST(DisplayListApp, TextsHaveTheirDefaultsAndUnknownIdsAnEmptyEntry) {
  CRedlineableDisplayListApp app;
  EXPECT_EQ(Narrow(app.GetText(1)), "");
  app.LoadDefaultTexts();
  EXPECT_EQ(Narrow(app.GetText(1)), "Page ");
  EXPECT_EQ(Narrow(app.GetText(52)), "Table of Contents");
  // Id 45 has no default, so it stays empty even after loading.
  EXPECT_EQ(Narrow(app.GetText(45)), "");
  app.SetText(41, DLString(u"Datei öffnen"));
  EXPECT_EQ(DLString(app.GetText(41)).Compare(u"Datei öffnen"), 0);
  // The renderers read the same table.
  CDisplayListAppServices& services = app;
  EXPECT_EQ(Narrow(services.GetLabel(42)), "Compare File");
}

TEST(DisplayListApp, CountsAreAppendedWithTheirNouns) {
  CRedlineableDisplayListApp app;
  app.LoadDefaultTexts();
  const struct {
    bool redactions;
    int count;
    const char* expected;
  } cases[] = {{true, 1, "( 1 redaction )"}, {true, 0, "( 0 redactions )"}, {false, 2, "( 2 Notes )"},
               {false, 1, "( 1 Note )"}};
  for (const auto& c : cases) {
    // The formatter appends to what is already there and adds the closing bracket: "( " with 1
    // redaction becomes "( 1 redaction )". Zero takes the plural.
    DLString text(u"( ");
    c.redactions ? app.FormatRedactionCount(c.count, text) : app.FormatNoteCount(c.count, text);
    EXPECT_EQ(Narrow(text), c.expected);
  }
}

TEST(DisplayListApp, ThePaletteCursorRunsRound) {
  CRedlineableDisplayListApp app;
  int cursor = 0;
  const DLColor expected[] = {{255, 255, 0}, {89, 221, 255}, {245, 148, 255}, {255, 184, 0}, {51, 255, 40}};
  for (const DLColor& colour : expected) EXPECT_EQ(app.NextPaletteColor(cursor), colour);
  EXPECT_EQ(cursor, 0);
  // The colour is read before the cursor moves: from 4 the fifth colour comes back and the cursor
  // wraps to 0.
  cursor = 4;
  EXPECT_EQ(app.NextPaletteColor(cursor), expected[4]);
  EXPECT_EQ(cursor, 0);
  // The palette has five entries, so index 7 is ignored on writing and reads as a default colour.
  app.SetPaletteColor(7, DLColor(1, 2, 3));
  EXPECT_EQ(app.GetPaletteColor(7), DLColor());
  EXPECT_EQ(app.GetColorB(), DLColor(0, 255, 128));
  EXPECT_EQ(app.GetColorC(), DLColor(255, 0, 0));
  EXPECT_EQ(app.GetColorD(), DLColor(255, 224, 0));
}

TEST(DisplayListApp, SettingsAreWrittenOnlyWhenTheyDiffer) {
  CRedlineableDisplayListApp app;
  app.SetStringSetting(CDisplayListApp::kGeneralOptions, 200, u"Abc");
  // Texts are compared without regard to case: the call still reports success, but the stored
  // "Abc" stays.
  EXPECT_TRUE(app.SetStringSetting(CDisplayListApp::kGeneralOptions, 200, u"ABC"));
  EXPECT_EQ(Narrow(app.GetStringSetting(CDisplayListApp::kGeneralOptions, 200)), "Abc");
  EXPECT_TRUE(app.GetBoolSetting(CDisplayListApp::kDisplayOptions, 1));  // AllowQuickRedraw's default
  app.SetIntSetting(CDisplayListApp::kDisplayOptions, 3, 250);
  EXPECT_EQ(app.GetIntSetting(CDisplayListApp::kDisplayOptions, 3), 250);
}

TEST(DisplayListApp, AttachHandsTheCallbackToTheBannersAndDetachSavesTheDefaults) {
  CountingApp app;
  SettingsHost host;
  app.Attach(&host, false);
  EXPECT_EQ(app.GetUICallback(), &host);
  EXPECT_EQ(app.GetIsoBanners().tokenCallback, &host);
  EXPECT_EQ(app.GetIsoBanners().publishSet.tokenCallback, &host);
  app.Detach();
  EXPECT_EQ(app.saves, 1);
  EXPECT_EQ(app.GetUICallback(), nullptr);
  EXPECT_EQ(app.GetIsoBanners().printSet.tokenCallback, nullptr);
  // With the callback already gone, a second detach must not save again.
  app.Detach();
  EXPECT_EQ(app.saves, 1);
  app.SetUICallback(&host);
  EXPECT_EQ(app.GetIsoBanners().tokenCallback, &host);
}

TEST(DisplayListApp, ShutdownDropsTheClipboardImageWithOrWithoutACallback) {
  for (bool attached : {false, true}) {
    OXU_FILE* image = VFileOpen(u":TMPQIV:clipboard_image.png", u"wb");
    ASSERT_NE(image, nullptr);
    VFileWrite(image, "png", 3);
    VFileClose(image);
    // An access result of 0 means the file exists, which proves that the later failure comes from
    // the shutdown.
    ASSERT_EQ(VFileAccess(u":TMPQIV:clipboard_image.png", 0), 0);
    CountingApp app;
    SettingsHost host;
    if (attached) app.Attach(&host, false);
    app.Shutdown();
    EXPECT_NE(VFileAccess(u":TMPQIV:clipboard_image.png", 0), 0);
    EXPECT_EQ(app.saves, attached ? 1 : 0);
  }
}

TEST(DisplayListApp, TheMarkupSideKeepsChangemarksOncePerGuid) {
  CRedlineableDisplayListApp app;
  EXPECT_EQ(app.GetRedlineableApp(), &app);
  const GUID a{1, 2, 3, {4}};
  const GUID b{5, 6, 7, {8}};
  app.AddChangemark(nullptr, &a, 10);
  app.AddChangemark(nullptr, &b, 20);
  // The third call repeats the first GUID and is dropped, so two marks remain and the first keeps
  // 10, not 30.
  app.AddChangemark(nullptr, &a, 30);
  ASSERT_EQ(app.GetChangemarks().size(), 2u);
  EXPECT_EQ(app.GetChangemarks()[0].value, 10);
  app.RemoveChangemark(&a);
  ASSERT_EQ(app.GetChangemarks().size(), 1u);
  EXPECT_EQ(app.GetChangemarks()[0].value, 20);
}

TEST(DisplayListApp, WithoutAPrinterThePrinterNameIsRefused) {
  CRedlineableDisplayListApp app;
  DLString name(u"unchanged");
  EXPECT_FALSE(app.GetPrinterName(name));
}

// The gradient fill is bound at its first use and forgotten when the application object goes:
// the next use binds it again.
TEST(DisplayListApp, ItsEndResetsTheGradientFillBinding) {
  {
    // The inner block ends this object's life before the binding is checked again.
    CountingApp app;
    EXPECT_TRUE(System::LoadGradientFill());
    EXPECT_NE(System::GradientFillEntry(), nullptr);
  }
  EXPECT_EQ(System::GradientFillEntry(), nullptr);
  EXPECT_TRUE(System::LoadGradientFill());
  EXPECT_NE(System::GradientFillEntry(), nullptr);
}

}  // namespace
}  // namespace OXU
