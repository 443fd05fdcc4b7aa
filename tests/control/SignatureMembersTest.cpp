// The user's signature marks from the host's side: their text forms through
// GetSignatureStrings, SignAll signing the edit markup's signature markups with the host
// asked before each one and told at the end, the marks' editor, a missing mark asked for before
// it is needed, and the marks kept in the settings.
#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "MarkupFilesFixture.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/FileIO.h"
#include "foundation/Settings.h"
#include "foundation/XMLTree.h"
#include "raster/ColorRasterImage.h"
#include "support/CommandOutput.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/DialogHelpers.h"
#include "control/automation/COxAnswers.h"
#include "markup/model/RedlineSignatureElement.h"
#include "view/IRedlineableController.h"
#include "view/ZODRedlineableController.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/SignatureCreationDlg.h"
#include "ui/markup/SignatureStringsEditorDlg.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kRequestRasterFileForSignatureMarkup = 105;
constexpr DISPID kRequestSignatureStrings = 106;
constexpr DISPID kAllSigned = 107;
constexpr DISPID kPreSignatureItemSign = 110;
constexpr DISPID kReportSignatureStringsUpdate = 117;
constexpr int kSignatureTool = 55;

class SignatureMembersTest : public MarkupFilesTest {
 protected:
  CRedlineSignatureElement* Placeholder(const std::u16string& id, RedlineSignatureType type) {
    auto* signature = dynamic_cast<CRedlineSignatureElement*>(control->entityManager->FindMarkup(DLString(id.c_str())));
    EXPECT_NE(signature, nullptr);
    if (signature != nullptr) signature->SetSignatureType(type);
    return signature;
  }
  SignatureStrings& Marks() { return control->markupManager->GetSignatureStrings(); }
  std::u16string Text(int type) { return Marks().GetItem(type)->Text.GetData(); }
  // The host answers each request for a picture file with `picture`, and the marks it is told
  // of go to `reported`.
  void HostAnswers() {
    log->reply = [this](DISPID id, DISPPARAMS& params) {
      if (id == kReportSignatureStringsUpdate) {
        for (int i = 4; i >= 0; --i)
          reported.emplace_back(
              ReadAnswer(com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[i].pdispVal).Get()).GetData());
      }
      if (id != kRequestRasterFileForSignatureMarkup) return;
      const std::u16string path(picture.begin(), picture.end());
      com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[1].pdispVal)->put_Answer(com::Bstr(path).Get());
      com::ComPtr<IOxBoolAnswer>::QueryFrom(params.rgvarg[0].pdispVal)->put_Answer(VARIANT_TRUE);
    };
  }
  std::string picture;
  std::vector<std::u16string> reported;
  // A small picture file in the scratch folder.
  std::string Picture(const std::string& name) {
    CColorRasterImage image;
    image.Create(40, 20);
    image.Fill(RGB(0, 0, 160));
    const std::string path = folder.Native(name);
    EXPECT_TRUE(image.SavePngFile(folder.Wide(name).c_str(), false));
    return path;
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  short MouseTool() {
    SHORT tool = 0;
    viewer->get_MouseTool(&tool);
    return tool;
  }
  // The counts of the last AllSigned: placeholders and signed ones.
  std::pair<long, long> allSigned{-1, -1};
};

TEST_F(SignatureMembersTest, TheMarksTextFormsComeInTheHostsOrder) {
  Open();
  Marks().GetItem(2)->Text = u"Jane";
  Marks().GetItem(4)->Parse(4, DLString(u"false<|>x<|>false<|>seal.png"));
  std::vector<com::ComPtr<IOxStringAnswer>> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(NewStringAnswer());
  ASSERT_EQ(viewer->GetSignatureStrings(nullptr, nullptr, nullptr, answers[0].Get(), answers[1].Get(), answers[2].Get(),
                                        answers[3].Get(), answers[4].Get()),
            S_OK);
  std::vector<std::u16string> texts;
  for (const auto& answer : answers) texts.emplace_back(ReadAnswer(answer.Get()).GetData());
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"true<|>true<|>true<|>", u"true<|>true<|>true<|>",
                                                  u"false<|>true<|>false<|>seal.png", u"true<|>true<|>true<|>Jane",
                                                  u"true<|>true<|>true<|>"}));
  EXPECT_EQ(viewer->GetSignatureStrings(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(SignatureMembersTest, MarksSetAsParametersReplaceTheMarksOfTheirType) {
  Open();
  const auto set = [&](const char16_t* name, const char16_t* value) {
    ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  };
  set(u"signatureitemname", u"true<|>false<|>true<|>Jane");
  set(u"signatureitemtitle", u"Director");  // not a text form: nothing changes
  EXPECT_EQ(std::u16string(Marks().GetItem(2)->Serialize().GetData()), u"true<|>false<|>true<|>Jane");
  EXPECT_EQ(std::u16string(Marks().GetItem(5)->Serialize().GetData()), u"true<|>true<|>true<|>");
}

TEST_F(SignatureMembersTest, SignAllSignsWhatItCanAndAsksAboutTheRest) {
  Open();
  // Reading the user's settings at the start turned marks made on demand on; here the user is
  // asked for missing marks only through the marks' editor.
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"adhocsigcreation").Get(), com::Bstr(u"false").Get(), 0), S_OK);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Signature", u"", 0.1, 0.1, 0.3, 0.2},
                                  {"Signature", u"", 0.1, 0.5, 0.3, 0.6},
                                  {"Signature", u"", 0.5, 0.5, 0.7, 0.6}});
  ASSERT_EQ(ids.size(), 3u);
  CRedlineSignatureElement* date = Placeholder(ids[0], kSignatureDate);
  CRedlineSignatureElement* name = Placeholder(ids[1], kSignatureName);
  CRedlineSignatureElement* refused = Placeholder(ids[2], kSignatureTitle);
  Marks().GetItem(5)->Text = u"Director";
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id == kAllSigned) allSigned = {params.rgvarg[3].lVal, params.rgvarg[2].lVal};
    if (id == kPreSignatureItemSign && std::u16string(com::BstrView(params.rgvarg[3].bstrVal)) == ids[2]) {
      const auto allow = com::ComPtr<IOxBoolAnswer>::QueryFrom(params.rgvarg[0].pdispVal);
      allow->put_Answer(VARIANT_FALSE);
    }
  };

  // No name is known (the user, asked for it, cancels the marks' editor) and the host refuses
  // the title: the date alone is signed, and the user declines to see the marks.
  driver.Answer(Match::Dialog(SignatureStringsEditorDlg::kTemplate), {Action::Click(IDCANCEL)});
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kNo)});
  EXPECT_EQ(viewer->SignAll(), S_OK);
  EXPECT_TRUE(date->HasSignature()) << "the date needs no mark";
  EXPECT_FALSE(name->HasSignature());
  EXPECT_FALSE(refused->HasSignature());
  EXPECT_EQ(Count(kPreSignatureItemSign), 3);
  EXPECT_EQ(allSigned, std::make_pair(3L, 1L));

  Marks().GetItem(2)->Text = u"Jane";
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id == kAllSigned) allSigned = {params.rgvarg[3].lVal, params.rgvarg[2].lVal};
  };
  EXPECT_EQ(viewer->SignAll(), S_OK);
  EXPECT_TRUE(name->HasSignature());
  EXPECT_TRUE(refused->HasSignature());
  EXPECT_EQ(allSigned, std::make_pair(2L, 2L));
  // All are signed: nothing is collected, the host hears 0 and 0 and nobody is asked.
  EXPECT_EQ(viewer->SignAll(), S_OK);
  EXPECT_EQ(allSigned, std::make_pair(0L, 0L));
  EXPECT_EQ(Count(kAllSigned), 3);
  constexpr int kUndo = 3;
  control->GetMarkupController()->GetController()->ZoomCommand(kUndo);
  EXPECT_FALSE(name->HasSignature()) << "one signing pass is one undo step";
  EXPECT_FALSE(refused->HasSignature());
  EXPECT_TRUE(date->HasSignature());
}

// The engine asks the control to sign a signature markup by its identifier: the date signs, a
// name signs once its mark is known; a null identifier, another markup's and an unknown one sign
// nothing.
TEST_F(SignatureMembersTest, TheEngineSignsOneSignatureMarkupByItsIdentifier) {
  Open();
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"adhocsigcreation").Get(), com::Bstr(u"false").Get(), 0), S_OK);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Signature", u"", 0.1, 0.1, 0.3, 0.2},
                                  {"Signature", u"", 0.1, 0.5, 0.3, 0.6},
                                  {"Blockout", u"", 0.5, 0.5, 0.7, 0.6}});
  ASSERT_EQ(ids.size(), 3u);
  CRedlineSignatureElement* date = Placeholder(ids[0], kSignatureDate);
  CRedlineSignatureElement* name = Placeholder(ids[1], kSignatureName);
  CRedlineElement* blockout = control->entityManager->FindMarkup(DLString(ids[2].c_str()));
  ASSERT_NE(blockout, nullptr);
  CDLUICallback& engine = *control;
  const auto sign = [&](const CRedlineElement& markup) {
    engine.SignMarkup(reinterpret_cast<const uint8_t*>(&markup.GetGuid()), 0);
  };
  const GUID none{};
  engine.SignMarkup(reinterpret_cast<const uint8_t*>(&none), 0);
  engine.SignMarkup(nullptr, 0);
  sign(*blockout);
  EXPECT_FALSE(date->HasSignature());
  sign(*date);
  EXPECT_TRUE(date->HasSignature()) << "the date needs no mark";
  Marks().GetItem(2)->Text = u"Jane";
  sign(*name);
  EXPECT_TRUE(name->HasSignature());
}

TEST_F(SignatureMembersTest, TheEditorChangesTheOpenMarksOnOkAndTheHostHearsOfThem) {
  Open();
  using Editor = SignatureStringsEditorDlg;
  Marks().GetItem(5)->Parse(5, DLString(u"true<|>false<|>true<|>Director"));  // not editable
  const std::string signature = Picture("signature.png");
  picture = signature;
  HostAnswers();
  std::u16string statement;
  driver.Answer(Match::Dialog(Editor::kTemplate),
                {Action::Run([&](HWND dialog) {
                   EXPECT_FALSE(Enabled(dialog, IDOK)) << "OK waits for the acceptance";
                   EXPECT_FALSE(Enabled(dialog, Editor::kTitle)) << "a locked mark";
                   EXPECT_TRUE(Enabled(dialog, Editor::kName));
                   EXPECT_EQ(GetFocus(), GetDlgItem(dialog, Editor::kName)) << "opened for the name";
                   statement = DialogItemText(dialog, Editor::kStatement).GetData();
                 }),
                 Action::SetText(Editor::kName, u"Jane Q Public"), Action::SetText(Editor::kTitle, u"Boss"),
                 Action::Click(Editor::kBrowseSignature), Action::Click(Editor::kAccept),
                 Action::Run([](HWND dialog) { EXPECT_TRUE(Enabled(dialog, IDOK)); }), Action::Click(IDOK)});
  EXPECT_TRUE(Marks().EditSignatureStrings(2));
  EXPECT_EQ(statement, u"I acknowledge that the images created represent my signature.");
  EXPECT_EQ(Text(2), u"Jane Q Public");
  EXPECT_EQ(Text(5), u"Director") << "a locked mark keeps its text";
  EXPECT_EQ(Text(0), std::u16string(signature.begin(), signature.end()));
  EXPECT_EQ(Count(kRequestSignatureStrings), 1) << "the host is offered the marks first";
  EXPECT_EQ(Count(kRequestRasterFileForSignatureMarkup), 1);
  const std::u16string path(signature.begin(), signature.end());
  EXPECT_EQ(reported, (std::vector<std::u16string>{u"true<|>true<|>true<|>" + path, u"true<|>true<|>true<|>",
                                                    u"true<|>true<|>true<|>", u"true<|>true<|>true<|>Jane Q Public",
                                                    u"true<|>false<|>true<|>Director"}));

  // Cancel keeps every mark, even after a picture was chosen; a file that is no picture is
  // named in a warning and still taken as the choice until then.
  const std::string notPicture = folder.Native("notes.txt");
  std::FILE* file = std::fopen(notPicture.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("not a picture", file);
  std::fclose(file);
  picture = notPicture;
  std::u16string warning;
  driver.Answer(Match::Dialog(Editor::kTemplate),
                {Action::Click(Editor::kBrowseInitials), Action::SetText(Editor::kName, u"Someone Else"),
                 Action::Click(Editor::kAccept), Action::Click(IDCANCEL)});
  driver.Answer(Match::Kind(oxu::win::ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                                 warning = DialogItemText(box, 0xFFFF).GetData();
                                                               }),
                                                               Action::Click(IDOK)});
  EXPECT_FALSE(Marks().EditSignatureStrings(1));
  EXPECT_EQ(Text(2), u"Jane Q Public");
  EXPECT_EQ(Text(1), u"");
  EXPECT_EQ(warning, u"The system was unable to load:\n" + std::u16string(notPicture.begin(), notPicture.end()));
  EXPECT_EQ(reported.size(), 5u) << "nothing reported after Cancel";
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(SignatureMembersTest, AMissingMarkIsAskedForBeforeTheSignatureToolOnlyWhenMadeOnDemand) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"enablemarkupsignaturetool").Get(), com::Bstr(u"true").Get(), 0), S_OK);
  // Signatures of the default type (the signature picture), none set: without marks made on
  // demand (which reading the user's settings at the start turned on) the tool is chosen and
  // nobody is asked.
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"adhocsigcreation").Get(), com::Bstr(u"false").Get(), 0), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(kSignatureTool), S_OK);
  EXPECT_EQ(MouseTool(), kSignatureTool);
  EXPECT_EQ(Count(kRequestSignatureStrings), 0);
  ASSERT_EQ(viewer->put_MouseTool(2), S_OK);

  // On demand: the user is asked and cancels; told that the mark cannot be made, the tool is
  // refused.
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"adhocsigcreation").Get(), com::Bstr(u"true").Get(), 0), S_OK);
  driver.Answer(Match::Dialog(SignatureStringsEditorDlg::kTemplate), {Action::Click(IDCANCEL)});
  std::u16string warning;
  driver.Answer(Match::Kind(oxu::win::ModalKind::MessageBox),
                {Action::Run([&](HWND box) { warning = DialogItemText(box, 0xFFFF).GetData(); }), Action::Click(IDOK)});
  ASSERT_EQ(viewer->put_MouseTool(kSignatureTool), S_OK);
  EXPECT_EQ(MouseTool(), 2);
  EXPECT_EQ(warning, u"Unable to create signature item.");
  EXPECT_EQ(Count(kRequestSignatureStrings), 1);
  EXPECT_EQ(driver.PendingAnswers(), 0u);

  // A picture set by the user makes the tool available without asking again.
  const std::string signature = Picture("signature.png");
  Marks().GetItem(0)->Text = DLString(std::u16string(signature.begin(), signature.end()).c_str());
  ASSERT_EQ(viewer->put_MouseTool(kSignatureTool), S_OK);
  EXPECT_EQ(MouseTool(), kSignatureTool);
  EXPECT_EQ(Count(kRequestSignatureStrings), 1);
}

TEST_F(SignatureMembersTest, TheMarksToRememberAreKeptInTheSettings) {
  Open();
  CSettings& settings = *control->triadManager->GetApp().GetSettings();
  Marks().GetItem(2)->Text = u"Jane";
  Marks().GetItem(5)->Parse(5, DLString(u"true<|>true<|>false<|>Boss"));  // not to remember
  control->markupManager->SaveSettings();

  // The settings as written, for an independent reader at the end.
  CXMLTree tree;
  tree.SetName(u"Settings");
  settings.WriteXml(tree);
  System::FileIOStandard io;
  ASSERT_TRUE(tree.WriteFile(DLString(folder.Wide("settings.xml").c_str()).GetData(), CXMLFileAccess{&io, false, true}));

  // Marks that cannot sign take what the settings keep; one that can keeps its own.
  settings.SetString(SignatureStrings::kSettingsSection, 98, u"kept.png");
  Marks().GetItem(2)->Text = u"";
  Marks().GetItem(5)->Text = u"Director";
  Marks().LoadFromSettings();
  EXPECT_EQ(Text(2), u"Jane");
  EXPECT_EQ(Text(5), u"Director");
  EXPECT_EQ(Text(0), u"kept.png");

  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  const std::string xpath = "xmllint --xpath 'string(//MruListing/MruMrkSig";
  const std::string file = "' '" + folder.Native("settings.xml") + "'";
  EXPECT_EQ(testsupport::CommandOutput(xpath + "NameString)" + file), "Jane\n");
  EXPECT_EQ(testsupport::CommandOutput(xpath + "TitleString)" + file), "\n") << "not to remember";
}

TEST(SignatureMarksEditorTest, InitialsAreTheFirstCharactersOfTheWords) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"Jane Q Public", u"JQP"}, {u"Jane  Doe", u"JD"}, {u" leading", u"l"}, {u"", u""}, {u"   ", u""}};
  for (const auto& [name, initials] : cases)
    EXPECT_EQ(std::u16string(SignatureStringsEditorDlg::MakeInitials(DLString(name.c_str())).GetData()), initials) << "name '"
        << std::string(name.begin(), name.end()) << "'";
}

// The creation dialog paints as a container: a frame of the text colour at alpha 130 one pixel
// outside the preview, which keeps the white it draws itself; the dialog's face beyond.
TEST_F(SignatureMembersTest, TheCreationDialogFramesItsPreview) {
  Open();
  SignatureCreationDlg creation(nullptr, DLString(u"Ann"), DLString());
  RECT preview{};
  COLORREF face = 0, frame = 0, inside = 0, beyond = 0;
  driver.Answer(Match::Dialog(SignatureCreationDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   driver.PaintPending();
                   HWND item = GetDlgItem(dialog, SignatureCreationDlg::kPreview);
                   GetWindowRect(item, &preview);
                   MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&preview), 2);
                   const int middle = (preview.top + preview.bottom) / 2;
                   frame = driver.Pixel(dialog, {preview.left - 1, middle});
                   beyond = driver.Pixel(dialog, {preview.right + 1, middle});
                   inside = driver.Pixel(dialog, {preview.left + 2, preview.top + 2});
                   face = GetSysColor(COLOR_BTNFACE);
                 }),
                 Action::Click(IDCANCEL)});
  EXPECT_EQ(creation.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  const auto blend = [](int ink, int under) { return (ink * 130 + under * 125 + 127) / 255; };
  const COLORREF framed = RGB(blend(GetRValue(ink), GetRValue(face)), blend(GetGValue(ink), GetGValue(face)),
                              blend(GetBValue(ink), GetBValue(face)));
  EXPECT_NEAR(GetRValue(frame), GetRValue(framed), 2) << std::hex << frame;
  EXPECT_NEAR(GetGValue(frame), GetGValue(framed), 2) << std::hex << frame;
  EXPECT_NEAR(GetBValue(frame), GetBValue(framed), 2) << std::hex << frame;
  EXPECT_EQ(inside, RGB(255, 255, 255)) << "the preview's own white";
  EXPECT_EQ(beyond, face);
}

TEST_F(SignatureMembersTest, CreatedInitialsBecomeATransparentPictureOfTheTypedText) {
  Open();
  using Editor = SignatureStringsEditorDlg;
  using Creation = SignatureCreationDlg;
  std::u16string caption;
  std::u16string proposed;
  bool okWithoutText = true;
  driver.Answer(Match::Dialog(Editor::kTemplate),
                {Action::Click(Editor::kCreateSignature), Action::SetText(Editor::kName, u"Jane  Doe"),
                 Action::Click(Editor::kCreateInitials), Action::Click(Editor::kAccept), Action::Click(IDOK)});
  // With an empty name the creation waits for a text; cancelled, it changes nothing.
  driver.Answer(Match::Dialog(Creation::kTemplate), {Action::Run([&](HWND dialog) {
                                                      okWithoutText = Enabled(dialog, IDOK);
                                                    }),
                                                    Action::Click(IDCANCEL)});
  driver.Answer(Match::Dialog(Creation::kTemplate), {Action::Run([&](HWND dialog) {
                                                      char16_t title[64] = {};
                                                      GetWindowTextW(dialog, title, 64);
                                                      caption = title;
                                                      proposed = DialogItemText(dialog, Creation::kText).GetData();
                                                    }),
                                                    Action::Click(IDOK)});
  const std::string initials = folder.Native("initials.png");
  AnswerFileDialog(initials);
  EXPECT_TRUE(Marks().EditSignatureStrings(1));
  EXPECT_FALSE(okWithoutText);
  EXPECT_EQ(proposed, u"JD");
  EXPECT_EQ(caption, u"Initials Creation");
  EXPECT_EQ(Text(1), std::u16string(initials.begin(), initials.end()));
  EXPECT_EQ(Text(0), u"") << "the cancelled creation";
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  // Black ink on a transparent ground: the corner is clear, and some pixel is opaque black.
  COXGdiPlusBitmap picture;
  ASSERT_TRUE(picture.LoadFromFile(folder.Wide("initials.png").c_str()));
  ASSERT_GT(picture.Width(), 32u);
  ARGB corner = 0, darkest = 0;
  GdipBitmapGetPixel(picture.Get(), 0, 0, &corner);
  for (UINT y = 0; y < picture.Height(); ++y)
    for (UINT x = 0; x < picture.Width(); ++x) {
      ARGB pixel = 0;
      GdipBitmapGetPixel(picture.Get(), static_cast<INT>(x), static_cast<INT>(y), &pixel);
      darkest = std::max(darkest, pixel);
    }
  EXPECT_EQ(corner >> 24, 0u);
  EXPECT_EQ(darkest, 0xFF000000u);
  // An independent reader finds a PNG with an alpha channel.
  if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) GTEST_SKIP() << "pngcheck (pngcheck) is missing";
  const std::string check = "pngcheck -v '" + initials + "' | grep -q 'RGB+alpha'";
  EXPECT_EQ(std::system(check.c_str()), 0) << check;
}

}  // namespace
}  // namespace OXU::testing
