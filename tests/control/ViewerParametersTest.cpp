// The viewer control's parameter members: the whole block, single parameters with their
// follow-ups, the keys an untrusted caller may not change, the host's persisted values, the
// paper view size and the changemark configuration a block reads again.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

#include "control/ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/ZODExportManager.h"
#include "platform/kernel/utf16_path.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// Drives the viewer control through its COM interface and checks what each setting leaves behind
// in the control, its managers and its getters. The fixture's helpers wrap the calls and expect
// S_OK, which says only that a call was accepted, so each test then reads the resulting state.
// State carries over between the steps of a test: later expectations often rest on the value an
// earlier step left. Several tests set values both before and after activation or loading, because
// the control's stage decides what a parameter does.
class ViewerParametersTest : public ViewerControlTest {
 protected:
  void SetParams(const std::u16string& block) { EXPECT_EQ(viewer->put_OrlixXParams(com::Bstr(block).Get()), S_OK); }
  void SetParam(const char16_t* name, const char16_t* value, LONG updateAll = 0) {
    EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), updateAll), S_OK);
  }
  INT Spacing() {
    // Starts at -1, which no test expects, so a getter that succeeds without writing its result
    // still shows up.
    INT value = -1;
    EXPECT_EQ(viewer->get_WatermarkLineSpacing(&value), S_OK);
    return value;
  }
  // The first flag argument names the option to change and the second gives its new value; with
  // the bit in both, the option is switched on. The ASSERT leaves only this helper when it fails,
  // not the test that called it.
  void MarkUntrusted() {
    auto safety = com::ComPtr<IObjectSafety>::QueryFrom(unknown.Get());
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IOrlixClientXView_1::iid, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER),
              S_OK);
  }
};

TEST_F(ViewerParametersTest, ABlockOpensItsDocumentAndAnEmptyOneOnlyClosesIt) {
  Activate();
  SetParams(u"");
  EXPECT_FALSE(control->ready) << "an empty block makes nothing ready";
  SetParams(u"docid=" + std::u16string(Wide(DemoPackage()).GetData()) + u"\nsuppresserrormessages=true\n");
  driver.Advance(kOpeningAnimation);
  ASSERT_GT(control->GetTotalPages(), 0);
  EXPECT_TRUE(control->ready);
  LONG suppress = 0;
  EXPECT_EQ(viewer->get_SuppressInfoMessages(&suppress), S_OK);
  EXPECT_EQ(suppress, 1);

  // Puts an error in the list first, so that the empty list checked below shows the block cleared
  // it.
  control->GetErrorManager()->AddErrorCode(17);
  SetParams(u"");
  EXPECT_EQ(control->GetTotalPages(), 0);
  // The count covers the whole test, so it also shows that the empty block sent before any
  // document was open reported no closing.
  EXPECT_EQ(log->Count(kFileClosed), 1);
  EXPECT_TRUE(control->GetErrorManager()->GetErrors().empty());
  EXPECT_TRUE(control->ready) << "the ready flag stays";
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_OrlixXParams), u"");
}

TEST_F(ViewerParametersTest, WatermarkLineSpacingFollowsItsParameter) {
  Activate();
  SetParam(u"WatermarkLineSpacing", u"0x3");
  EXPECT_EQ(Spacing(), 2) << "no document, no controller: stored only";
  PutFilename(DemoPackage());
  const struct {
    const char16_t* value;
    INT spacing;
  } cases[] = {{u"0x3", 3}, {u"0x2", 2}, {u"1", 1}, {u"0X0", 0}, {u"7", 3}, {u"", 0}};
  // The order matters, since each case starts from the spacing the one before it left. "7" is out
  // of range and gives 3 right after a 0, so the 3 cannot be a leftover; the empty text then takes
  // that 3 back to 0.
  for (const auto& entry : cases) {
    // The name is in lower case here and in mixed case above: parameter names match regardless of
    // case.
    SetParam(u"watermarklinespacing", entry.value);
    EXPECT_EQ(Spacing(), entry.spacing) << kernel::ToUtf8(entry.value);
  }
}

TEST_F(ViewerParametersTest, UntrustedCallersCannotMoveTheSettingsOrTheListener) {
  MarkUntrusted();
  Activate();
  SetParam(u"NotificationListener", u"http://127.0.0.1:9/steal");
  // A refused change still returns S_OK, so only the getter below can show that the listener
  // stayed empty.
  EXPECT_EQ(viewer->put_NotificationListener(com::Bstr(u"http://127.0.0.1:9/steal").Get()), S_OK);
  SetParam(u"usersettingspath", u"/tmp/elsewhere");
  // An ordinary key set by the same untrusted caller goes through, which shows that the refusal
  // depends on the key.
  SetParam(u"urlpath", u"allowed");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_NotificationListener), u"");
  EXPECT_EQ(control->GetParameters()->GetValue(u"usersettingspath").text.GetLength(), 0);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_UrlPath), u"allowed");
}

TEST_F(ViewerParametersTest, PersistedValuesNeedASectionAndAName) {
  // The caller owns the returned BSTR, so the text is copied out before the string is freed.
  const auto read = [this](const char16_t* section, const char16_t* name) {
    BSTR value = nullptr;
    EXPECT_EQ(viewer->GetPersistedValue(com::Bstr(section).Get(), com::Bstr(name).Get(), &value), S_OK);
    std::u16string text(com::BstrView(value));
    SysFreeString(value);
    return text;
  };
  EXPECT_EQ(viewer->SetPersistedValue(com::Bstr(u"host").Get(), com::Bstr(u"colour").Get(), com::Bstr(u"red").Get()),
            S_OK);
  EXPECT_EQ(read(u"host", u"colour"), u"red");
  // "red" is still stored at this point, so the empty answers come from the missing section or
  // name.
  EXPECT_EQ(read(u"", u"colour"), u"");
  EXPECT_EQ(read(u"host", u""), u"");
  EXPECT_EQ(viewer->GetPersistedValue(com::Bstr(u"host").Get(), com::Bstr(u"colour").Get(), nullptr), S_OK);
  EXPECT_EQ(viewer->ClearPersistedValues(), S_OK);
  EXPECT_EQ(read(u"host", u"colour"), u"") << "cleared";
  EXPECT_EQ(viewer->SetPersistedValue(com::Bstr(u"host").Get(), com::Bstr(u"colour").Get(), com::Bstr(u"blue").Get()),
            S_OK);
  EXPECT_EQ(read(u"host", u"colour"), u"blue") << "the store takes values again";
}

TEST_F(ViewerParametersTest, PaperViewSizeGivesTheEngineItsDefaultSizesInInches) {
  // Millimetres are divided by 25.4: 210 / 25.4 = 8.2677 and 297 / 25.4 = 11.6929. The unit letter
  // may be in either case, and without one the numbers are inches. A text lacking two numbers,
  // such as "30", gives 22 by 36.
  const struct {
    const char16_t* text;
    float width;
    float height;
  } cases[] = {{u"210,297,m", 8.2677f, 11.6929f}, {u"11,17", 11.0f, 17.0f}, {u"8.5,11,I", 8.5f, 11.0f},
               {u"30", 22.0f, 36.0f}, {u"", 22.0f, 36.0f}, {u"420,594,M", 16.5355f, 23.3858f}};
  for (const auto& entry : cases) {
    EXPECT_EQ(viewer->put_PaperViewSize(com::Bstr(entry.text).Get()), S_OK);
    float width = 0.0f;
    float height = 0.0f;
    control->GetDefaultSizes(width, height);
    EXPECT_NEAR(width, entry.width, 1e-4) << kernel::ToUtf8(entry.text);
    EXPECT_NEAR(height, entry.height, 1e-4) << kernel::ToUtf8(entry.text);
    // The getter returns the text as it was given, even where the sizes fell back to the default.
    EXPECT_EQ(Get(&IOrlixClientXView_1::get_PaperViewSize), std::u16string(entry.text));
  }
  Activate();
  SetParams(u"paperviewsize=100,200,m\n");
  float width = 0.0f;
  float height = 0.0f;
  control->GetDefaultSizes(width, height);
  EXPECT_NEAR(width, 3.937f, 1e-4);
  EXPECT_NEAR(height, 7.874f, 1e-4);
}

TEST_F(ViewerParametersTest, EveryBlockReadsTheChangemarkConfigurationAgain) {
  testsupport::ScratchFolder folder;
  // Must come before the first block, which looks for the configuration file in this folder.
  control->GetParameters()->GetPersistedSettings().SetModuleFolder(Wide(folder.path().string()));
  Activate();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the next block reads it. Opening it again replaces the earlier content.
  const auto write = [&](const char* typeName) {
    std::ofstream(folder.path() / "ChangemarkConfig.xml")
        << "<ChangemarkConfiguration><Types><ChangemarkType name=\"" << typeName
        << "\"><State name=\"open\"><Color><red>255</red><green>0</green><blue>0</blue></Color></State>"
           "</ChangemarkType></Types></ChangemarkConfiguration>";
  };
  write("Review");
  SetParams(u"suppresserrormessages=true\n");
  ASSERT_EQ(control->GetChangemarkManager().GetTypes().size(), 1u);
  EXPECT_EQ(std::u16string(control->GetChangemarkManager().GetTypes()[0].name.GetData()), u"Review");
  write("Approval");
  // The block is identical to the first, so only the file has changed. A single type afterwards
  // means the list was replaced, not added to.
  SetParams(u"suppresserrormessages=true\n");
  ASSERT_EQ(control->GetChangemarkManager().GetTypes().size(), 1u);
  EXPECT_EQ(std::u16string(control->GetChangemarkManager().GetTypes()[0].name.GetData()), u"Approval");
}

}  // namespace
TEST_F(ViewerParametersTest, MeasurementSettingsReachTheMeasurementManager) {
  Activate();
  ASSERT_NE(control->measurementManager, nullptr);
  SetParam(u"measurementsettings", u"2|3|1|0");
  EXPECT_EQ(control->measurementManager->GetSystem(), 2);
  EXPECT_EQ(control->measurementManager->GetDisplayUnits(), 3);
  SetParam(u"measurementsettings", u"2|0|1|0");  // inches are no metric unit
  EXPECT_EQ(control->measurementManager->GetDisplayUnits(), 3);
  // The engine's labels come from the manager: a length category in feet with two decimals.
  const int32_t feet[5] = {0, 1, 1, 0, 2};
  DLString label;
  // 120 inches at a page scale of 1 are 120 / 12 = 10 feet.
  control->FormatMeasurement(120.0, feet, label);
  EXPECT_EQ(std::u16string(label.GetData()), u"10.00 ft");
  EXPECT_DOUBLE_EQ(control->GetPageScale(), 1.0);
}

// A sealed container's expiry as its parameter gives it, read when a publish reloads the
// settings: "0" is the end of tomorrow (never the first moment of 1970), "12abc" reads 12.
TEST_F(ViewerParametersTest, AContainersExpiryParameterZeroIsTomorrow) {
  ASSERT_NE(control->exportManager, nullptr);
  const int64_t now = std::time(nullptr);
  SetParam(u"csfexportexpirationdate", u"0");
  control->exportManager->UpdateChildren();
  EXPECT_GT(control->exportManager->GetCSFSettings().ExpirationDate, now);
  // Just after midnight the end of tomorrow is almost 48 hours away, hence a bound of two days.
  EXPECT_LE(control->exportManager->GetCSFSettings().ExpirationDate, now + 2 * 86400);
  SetParam(u"csfexportexpirationdate", u"12abc");
  control->exportManager->UpdateChildren();
  // Only zero is special: 12 is kept as it is, although that moment is long past.
  EXPECT_EQ(control->exportManager->GetCSFSettings().ExpirationDate, 12);
}

}  // namespace OXU::testing
