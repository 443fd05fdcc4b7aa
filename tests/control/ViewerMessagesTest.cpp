// The viewer control's window and its engine: the document window's keys and wheel, the
// control window's messages (sizes, dropped files, the clipboard-viewer chain, the private
// messages), the engine's events as the host hears them, and the engine's questions (page
// files, links, generator messages, pages for a text search).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "control/services/ZODTriadManager.h"
#include "generator/DLInsertRecords.h"
#include "platform/kernel/global_memory.h"
#include "platform/win/Input.h"
#include "platform/win/Win.h"
#include "platform/win/clipboard.h"
#include "support/FakeOpener.h"
#include "support/ScratchFolder.h"
#include "ui/tasks/CFindbarCtrl.h"

namespace OXU::testing {
namespace {

constexpr DISPID kQivEvent = 3;
constexpr DISPID kMarkupEntityModified = 29;
constexpr DISPID kXdlIsComplete = 56;
constexpr DISPID kMetadataEntitySelected = 64;
constexpr DISPID kInternalBookmarkSelected = 66;
constexpr DISPID kLinkLaunchRequested = 88;
constexpr DISPID kCustomButtonInvoked = 92;
constexpr DISPID kCustomButtonDropInvoked = 93;
constexpr DISPID kRequestPageLoadForTextSearch = 102;
constexpr DISPID kBatchMrkProcess = 109;
constexpr DISPID kLinkLaunchRequestedEx = 111;
constexpr DISPID kMetadataEntitySelectedEx = 114;
constexpr DISPID kRequestInfoMessageDisplay = 49;
constexpr DISPID kGenericIntegrationEvent = 122;
constexpr DISPID kOXKeyEvent = 123;
constexpr int kErrorOk = 925;

// Sets a Boolean answer object that an event carries.
void Answer(const VARIANT& argument, bool value) {
  const auto answer = com::ComPtr<IOxBoolAnswer>::QueryFrom(argument.pdispVal);
  ASSERT_TRUE(answer);
  answer->put_Answer(value ? VARIANT_TRUE : VARIANT_FALSE);
}

class ViewerWindowTest : public ViewerControlTest {
 protected:
  HWND Drawing() const { return control->GetDocumentDrawingWindow()->GetHwnd(); }
  int CurrentPage() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  ZODViewState& ViewState() { return control->triadManager->GetView()->GetViewState(); }
  int QivEvents(long code) const {
    int count = 0;
    for (const auto& event : log->events) count += event.id == kQivEvent && event.number == code;
    return count;
  }
};

TEST_F(ViewerWindowTest, PageKeysTurnThePageWithoutWrappingAndArrowsScroll) {
  Open();
  ASSERT_EQ(GetFocus(), Drawing());
  driver.Key(VK_NEXT);
  driver.PumpUntilIdle();
  EXPECT_EQ(CurrentPage(), 2);
  EXPECT_EQ(QivEvents(2), 2) << "the first page and the second";
  driver.Key(VK_NEXT);
  driver.Key(VK_NEXT);  // the last page: no further, no wrapping round
  driver.Key(VK_PRIOR);
  driver.PumpUntilIdle();
  EXPECT_EQ(CurrentPage(), 2);

  // Zoomed in, the arrows move the view.
  driver.Key(VK_ADD);
  driver.PumpUntilIdle();
  const DLPoint centre = ViewState().GetCentre();
  driver.Key(VK_DOWN);
  driver.Key(VK_RIGHT);
  driver.PumpUntilIdle();
  EXPECT_LT(ViewState().GetCentre().y, centre.y);  // page coordinates grow upwards
  EXPECT_GT(ViewState().GetCentre().x, centre.x);
}

TEST_F(ViewerWindowTest, WheelAndPlusMinusZoom) {
  Open();
  const float fitted = ViewState().GetZoom();
  driver.Wheel(Drawing(), POINT{100, 100}, 120);
  driver.PumpUntilIdle();
  const float wheeled = ViewState().GetZoom();
  EXPECT_GT(wheeled, fitted);
  driver.Key(VK_SUBTRACT);
  driver.PumpUntilIdle();
  EXPECT_LT(ViewState().GetZoom(), wheeled);
}

TEST_F(ViewerWindowTest, ASizeBeforeInitialisationLaysNothingOut) {
  Activate();
  const RECT laidOut = control->GetDocumentArea();
  control->initialised = false;  // as while the window is being created
  MoveWindow(control->Window(), 0, 0, 320, 200, TRUE);
  EXPECT_EQ(control->GetDocumentArea().right, laidOut.right);
  control->initialised = true;
  SendMessageW(control->Window(), WM_SIZE, 0, MAKELPARAM(320, 200));
  EXPECT_LT(control->GetDocumentArea().right, laidOut.right);
}

TEST_F(ViewerWindowTest, OnlyASingleDroppedFileOfAcceptableLengthOpens) {
  Activate();
  const std::u16string package = Wide(DemoPackage()).GetData();
  const std::u16string overLong = u"/" + std::u16string(300, u'a') + u".xdl";
  driver.DropFiles(control->Window(), POINT{10, 10}, {package, package});
  driver.DropFiles(control->Window(), POINT{10, 10}, {overLong});
  driver.PumpUntilIdle();
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kControlInitialized})) << "nothing opened, nothing failed";
  driver.DropFiles(control->Window(), POINT{10, 10}, {package});
  driver.PumpUntilIdle();
  EXPECT_EQ(log->Count(kFileLoaded), 1);
}

// A window that counts the clipboard-chain messages it gets.
struct ChainWatcher {
  static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD) ++drawn;
    if (message == WM_CHANGECBCHAIN) ++changed;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  ChainWatcher() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = u"OxuChainWatcher";
    RegisterClassExW(&windowClass);
    hwnd = CreateWindowExW(0, u"OxuChainWatcher", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    drawn = changed = 0;
  }
  ~ChainWatcher() { DestroyWindow(hwnd); }
  HWND hwnd;
  static inline int drawn = 0;
  static inline int changed = 0;
};

// Puts a one-pixel picture on the clipboard, as another program would.
void CopyPicture() {
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 4);
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = header->biHeight = 1;
  header->biPlanes = 1;
  header->biBitCount = 24;
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_DIB, memory);
  CloseClipboard();
}

void CopyText() {
  const HGLOBAL memory = GlobalAlloc(GHND, 8);
  std::memcpy(GlobalLock(memory), u"abc", 8);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

TEST_F(ViewerWindowTest, PicturesOfARestrictedDocumentLeaveTheClipboard) {
  ChainWatcher next;
  SetClipboardViewer(next.hwnd);
  testsupport::ScratchFolder folder;
  const std::string restricted = SealDemoPackage(folder.path().string(), "restricted",
                                                 R"(<RightFlags><CopyToClipboard enable="false"/></RightFlags>)");
  Activate();
  control->GetParameters()->SetParameter(DLString(u"disableclipboardimages"), DLString(u"true"));
  control->UpdateClipboardChain();
  ASSERT_EQ(GetClipboardViewer(), control->Window());

  PutFilename(DemoPackage());  // copying allowed: the picture stays
  CopyPicture();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(control->GetDocumentDrawingWindow()->CaptureEntry().enabled);

  PutFilename(restricted);
  ASSERT_TRUE(control->IsDocumentLoaded());
  const int heard = ChainWatcher::drawn;
  CopyPicture();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_TRUE(control->GetDocumentDrawingWindow()->CaptureEntry().enabled);
  EXPECT_GT(ChainWatcher::drawn, heard) << "the next viewer still hears of changes";
  CopyText();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  // The next viewer leaves: the control takes its successor and passes nothing to it.
  ChangeClipboardChain(next.hwnd, nullptr);
  EXPECT_EQ(ChainWatcher::changed, 0);
  EXPECT_EQ(control->nextClipboardViewer, nullptr);

  // Off again, and the window's end, leave the chain.
  control->GetParameters()->SetParameter(DLString(u"disableclipboardimages"), DLString(u"false"));
  control->UpdateClipboardChain();
  EXPECT_FALSE(control->inClipboardChain);
  control->GetParameters()->SetParameter(DLString(u"disableclipboardimages"), DLString(u"true"));
  control->UpdateClipboardChain();
  site->Detach();
  EXPECT_EQ(GetClipboardViewer(), nullptr);
}

// A character an input method composed is a typed character to the keystroke table: with Ctrl
// held, Ctrl+A shows the about panel and shows it no more the second time.
TEST_F(ViewerWindowTest, InputMethodCharactersReachTheKeystrokeTable) {
  Open();
  const auto hold = [&](bool down) {
    oxu::win::input::RawInput raw;
    raw.kind = down ? oxu::win::input::Kind::KeyDown : oxu::win::input::Kind::KeyUp;
    raw.vk = VK_CONTROL;
    oxu::win::input::Inject(raw);
    driver.PumpUntilIdle();
  };
  constexpr WPARAM kCtrlA = 1;
  LONG about = 0;
  hold(true);
  SendMessageW(control->Window(), WM_IME_CHAR, kCtrlA, 0);
  ASSERT_EQ(viewer->get_ShowAbout(&about), S_OK);
  EXPECT_EQ(about, 1);
  SendMessageW(control->Window(), WM_IME_CHAR, kCtrlA, 0);
  hold(false);
  ASSERT_EQ(viewer->get_ShowAbout(&about), S_OK);
  EXPECT_EQ(about, 0);
}

TEST_F(ViewerWindowTest, PrivateMessagesOfTheControlsParts) {
  Activate();
  SendMessageW(control->Window(), kCustomContextMenuMessage, 0, 77);  // no control of that id is declared
  SendMessageW(control->Window(), kCustomButtonMessage, 0, 5);
  ASSERT_EQ(log->events.size(), 3u);
  EXPECT_EQ(log->events[1].id, kCustomButtonDropInvoked);
  EXPECT_EQ(log->events[1].number, 77);
  EXPECT_EQ(log->events[2].id, kCustomButtonInvoked);
  EXPECT_EQ(log->events[2].number, 5);

  // The wait for a package ends when the control hears that the missing part arrived.
  driver.Answer(oxu::win::testing::Match::Dialog(479), {oxu::win::testing::Action::Run([&](HWND) {
                  EXPECT_NE(control->waitDialogWindow, nullptr);
                  PostMessageW(control->Window(), kXdlPartArrivedMessage, 12, 0);
                })});
  bool cancelled = true;
  control->WaitForCompleteXDL(cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(control->waitDialogWindow, nullptr);
  EXPECT_EQ(log->Count(kXdlIsComplete), 1);

  driver.Answer(oxu::win::testing::Match::Dialog(479), {oxu::win::testing::Action::Click(IDCANCEL)});
  control->WaitForCompleteXDL(cancelled);
  EXPECT_TRUE(cancelled);
}

TEST_F(ViewerWindowTest, EngineEventsReachTheHostOnceTheEngineReturned) {
  Open();
  EXPECT_EQ(QivEvents(2), 1);
  // The tool picked while the document loaded is not told; the pan tool it opens with is, once.
  EXPECT_EQ(QivEvents(15), 1);
  EXPECT_EQ(control->lastMouseTool, 2);
  control->NotifyEvent(2, 0);  // the page did not change
  driver.PumpUntilIdle();
  EXPECT_EQ(QivEvents(2), 1);

  // A posted markup event carries its own copy of the identifier: the element may be gone.
  auto id = std::make_unique<GUID>();
  std::memset(id.get(), 0xAB, sizeof(GUID));
  control->NotifyEvent(29, reinterpret_cast<intptr_t>(id.get()));
  EXPECT_EQ(log->Count(kMarkupEntityModified), 0) << "posted, not yet handled";
  id.reset();
  driver.PumpUntilIdle();
  ASSERT_EQ(log->Count(kMarkupEntityModified), 1);
  EXPECT_EQ(log->events.back().text, u"ABABABABABABABABABABABABABABABAB");

  // In a batch, markup events are sent, so the host hears of each before the engine goes on.
  control->BeginBatch();
  GUID element{};
  control->NotifyEvent(29, reinterpret_cast<intptr_t>(&element));
  EXPECT_EQ(log->Count(kMarkupEntityModified), 2);
  control->EndBatch();
  EXPECT_EQ(log->Count(kBatchMrkProcess), 2);

  control->NotifyEvent(11, 0);  // edit mode on: sent
  EXPECT_TRUE(control->editModeActive);
  EXPECT_EQ(QivEvents(11), 1);
}

// The opening animation moves with the clock: the queue runs empty between its frames (a queue
// that never does fails the driver), and the view reaches the page's own zoom once the clock has
// moved past the animation.
TEST_F(ViewerWindowTest, TheOpeningAnimationMovesWithTheClock) {
  Activate();
  const std::string name = DemoPackage();
  com::Bstr value(std::u16string(name.begin(), name.end()));
  ASSERT_EQ(viewer->put_Filename(value.Get()), S_OK);
  driver.PumpUntilIdle();
  const ZODView* view = control->triadManager->GetView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsAnimating());
  const float opening = ViewState().GetZoom();
  driver.Advance(kOpeningAnimation);
  EXPECT_FALSE(view->IsAnimating());
  EXPECT_GT(ViewState().GetZoom(), opening * 5) << "the animation starts at a tenth of the page's zoom";
}

TEST_F(ViewerWindowTest, FindPageFileBuildsTheNameOfThePageFile) {
  testsupport::ScratchFolder folder;
  for (const char* name : {"plan2.tif", "17.tif", "plan3.tif", "a7.png"}) std::ofstream(folder.Native(name)) << "x";
  const struct {
    const char* document;
    int page;
    const char* found;  // null: none
  } cases[] = {
      {"plan.tif", 2, "plan2.tif"}, {"12.tif", 7, "17.tif"}, {"plan1.tif", 3, "plan3.tif"},
      {"a.png", 7, "a7.png"},       {"plan.tif", 4, nullptr},
  };
  for (const auto& c : cases) {
    control->pageLoadOk = true;
    char16_t buffer[512] = u"untouched";
    const bool found = control->FindPageFile(Wide(folder.Native(c.document)).GetData(), c.page, buffer, 512);
    EXPECT_EQ(found, c.found != nullptr) << c.document;
    EXPECT_EQ(control->pageLoadOk, found) << c.document;
    if (c.found != nullptr) {
      EXPECT_EQ(std::u16string(buffer), Wide(folder.Native(c.found)).GetData());
    }
  }
  // An integration that does not deliver the page: the user is told (error 43), and the find
  // bar's search, whose hits may stand on that page, is reset.
  Open();
  CFindbarCtrl* bar = control->GetFindBar();
  ASSERT_NE(bar, nullptr);
  SetWindowTextW(GetDlgItem(bar->GetHwnd(), CFindbarCtrl::kSearchCombo), u"the");
  bar->Search(true);
  ASSERT_GT(bar->LastSearchedText().GetLength(), 0);
  control->integrationMode = true;
  driver.Answer(oxu::win::testing::Match::Dialog(COXErrorDlg::kTemplate), {oxu::win::testing::Action::Click(kErrorOk)});
  char16_t buffer[512] = u"";
  EXPECT_FALSE(control->FindPageFile(Wide(folder.Native("plan.tif")).GetData(), 2, buffer, 512));
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "the error was shown";
  EXPECT_FALSE(control->pageLoadOk);
  EXPECT_EQ(bar->LastSearchedText().GetLength(), 0) << "the search was reset";
  EXPECT_FALSE(bar->IsCollecting());
  control->integrationMode = false;
}

// With no answer from the host, a message shows unless the host set SuppressInfoMessages; the
// host then hears it asked with Display preset to 0.
TEST_F(ViewerWindowTest, MessagesShowUnlessTheHostSuppressesThem) {
  Open();
  std::vector<long> presets;
  log->reply = [&presets](DISPID id, DISPPARAMS& params) {
    if (id == kRequestInfoMessageDisplay && params.rgvarg[0].vt == (VT_BYREF | VT_I4)) presets.push_back(*params.rgvarg[0].plVal);
  };
  EXPECT_EQ(viewer->put_SuppressInfoMessages(1), S_OK);
  control->ReportMissingFile();  // a dialog here would fail the test: none is answered
  driver.Answer(oxu::win::testing::Match::Dialog(COXErrorDlg::kTemplate), {oxu::win::testing::Action::Click(kErrorOk)});
  EXPECT_EQ(viewer->put_SuppressInfoMessages(0), S_OK);
  control->ReportMissingFile();
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "the error was shown";
  EXPECT_EQ(presets, (std::vector<long>{0, 1}));
  log->reply = nullptr;
}

class ViewerLinkTest : public ViewerWindowTest {
 protected:
  testsupport::FakeOpener opener;
};

TEST_F(ViewerLinkTest, InternalBookmarksGoToTheirPage) {
  Activate();
  control->GetParameters()->SetParameter(DLString(u"fireeventonbookmarkentityselected"), DLString(u"true"));
  for (const char16_t* text : {u"0x1F", u"12", u"none"}) control->OnLinkActivated(4, text);
  ASSERT_EQ(log->Count(kInternalBookmarkSelected), 3);
  EXPECT_EQ(log->events[1].number, 32);
  EXPECT_EQ(log->events[2].number, 13);
  EXPECT_EQ(log->events[3].number, 1);

  Open();
  control->GetParameters()->SetParameter(DLString(u"fireeventonbookmarkentityselected"), DLString(u"false"));
  control->OnLinkActivated(4, u"0x2");
  EXPECT_EQ(CurrentPage(), 3);
}

TEST_F(ViewerLinkTest, TheHostMayHandleRetargetOrSuppressALink) {
  Activate();
  // The host handles the link itself: no Ex event, nothing opened.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == kLinkLaunchRequested) *params.rgvarg[1].plVal = 0;
  };
  control->OnLinkActivated(3, u"https://example.org/handled");
  EXPECT_EQ(log->Count(kLinkLaunchRequested), 1);
  EXPECT_EQ(log->Count(kLinkLaunchRequestedEx), 0);

  // Type 6 is only reported, even when no host answers.
  log->reply = nullptr;
  control->OnLinkActivated(6, u"https://example.org/reported");
  EXPECT_EQ(log->Count(kLinkLaunchRequestedEx), 1);

  // Suppressed through the Ex answer.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == kLinkLaunchRequestedEx) Answer(params.rgvarg[1], true);
  };
  control->OnLinkActivated(2, u"https://example.org/suppressed");
  EXPECT_FALSE(opener.Ran());

  // Retargeted through the Ex answer, then opened.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id != kLinkLaunchRequestedEx) return;
    const auto target = com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[0].pdispVal);
    target->put_Answer(com::Bstr(u"mailto:someone@example.org").Get());
  };
  control->OnLinkActivated(5, u"https://example.org/original");
  EXPECT_EQ(opener.WaitForArguments(), "mailto:someone@example.org\n");
}

TEST_F(ViewerLinkTest, OnlyWebAndMailLinksAreOpened) {
  Activate();
  for (const char16_t* link : {u"file://C|/docs/a.pdf", u"/usr/bin/xterm", u"ftp://example.org/x", u"javascript:x()"})
    EXPECT_FALSE(control->LaunchHyperlink(DLString(link), true));
  EXPECT_FALSE(opener.Ran());
  EXPECT_TRUE(control->LaunchHyperlink(DLString(u"HTTP://example.org/a"), true));
  EXPECT_EQ(opener.WaitForArguments(), "HTTP://example.org/a\n");
}

TEST_F(ViewerLinkTest, DocumentLinksOpenInTheHostPage) {
  std::vector<std::pair<std::u16string, std::u16string>> opened;
  site = com::ControlSite::Create(640, 480, u"page");
  site->PlayPage(u"http://intranet/viewer.html", [&](std::u16string_view url, std::u16string_view target) {
    opened.emplace_back(url, target);
  });
  Activate();
  control->GetParameters()->SetParameter(DLString(u"hyperlinklaunch"), DLString(u"self"));
  EXPECT_TRUE(control->LaunchHyperlink(DLString(u"www.example.org"), true));
  EXPECT_TRUE(control->LaunchHyperlink(DLString(u"./next.html"), true));
  EXPECT_FALSE(control->LaunchHyperlink(DLString(u"javascript:alert(1)"), true));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, u"http://www.example.org");
  EXPECT_EQ(opened[0].second, u"_self");
  EXPECT_EQ(opened[1].first, u"./next.html");
  EXPECT_FALSE(opener.Ran());
}

TEST_F(ViewerLinkTest, MetadataIsShownUnlessTheHostTakesIt) {
  Activate();
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == kMetadataEntitySelectedEx) Answer(params.rgvarg[0], true);
  };
  control->OnLinkActivated(1, u"Block A\nLayer 2");
  ASSERT_EQ(log->Count(kMetadataEntitySelected), 1);
  EXPECT_EQ(log->events[1].text, u"Block A\r\nLayer 2");
  EXPECT_EQ(log->Count(kMetadataEntitySelectedEx), 1);

  log->reply = nullptr;
  driver.Answer(oxu::win::testing::Match::Caption(u"Block Attributes"),
                {oxu::win::testing::Action::Click(IDOK)});
  control->OnLinkActivated(1, u"Block B");
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(ViewerWindowTest, GeneratorMessagesCountOnlyWhileADocumentOpens) {
  Activate();
  const DLMessageRecord message{27, u"font.shx"};
  control->ReportMessage(&message);
  ASSERT_EQ(control->GetErrorManager()->GetErrors().size(), 1u);
  EXPECT_EQ(control->GetErrorManager()->GetErrors()[0].GetCode(), 18);
  control->GetErrorManager()->Clear();

  PutFilename(DemoPackage());
  control->ReportMessage(&message);
  const DLMessageRecord unknown{4242, u""};
  control->ReportMessage(&unknown);
  EXPECT_TRUE(control->GetErrorManager()->GetErrors().empty());
}

TEST_F(ViewerWindowTest, TextSearchAsksTheHostOnlyForPagesNotLoaded) {
  Open();
  EXPECT_TRUE(control->RequestPageForTextSearch(0, 0));
  EXPECT_EQ(log->Count(kRequestPageLoadForTextSearch), 0);

  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == kRequestPageLoadForTextSearch) Answer(params.rgvarg[0], true);
  };
  EXPECT_FALSE(control->RequestPageForTextSearch(0, 2)) << "the host cancelled";
  ASSERT_EQ(log->Count(kRequestPageLoadForTextSearch), 1);
  EXPECT_EQ(log->events.back().number, 3);
  log->reply = nullptr;
  EXPECT_TRUE(control->RequestPageForTextSearch(0, 2));
  EXPECT_TRUE(control->triadManager->GetDocument()->IsPageLoaded(2));
}

// Every keyboard message the host's translation offers goes to the host first; what it handles is
// consumed. The control's own windows then take their messages (delivered by the control's
// dialog handling); a message for a window outside the control goes on unchanged.
TEST_F(ViewerWindowTest, KeysAreOfferedToTheHostWhichMayConsumeThem) {
  Open();
  auto active = com::ComPtr<IOleInPlaceActiveObject>::QueryFrom(unknown.Get());
  ASSERT_TRUE(active);
  MSG key{};
  key.hwnd = Drawing();
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  EXPECT_EQ(active->TranslateAcceleratorW(&key), S_OK) << "delivered to the drawing window";
  ASSERT_EQ(log->Count(kOXKeyEvent), 1);
  EXPECT_EQ(log->events.back().number, static_cast<long>(WM_KEYDOWN));
  // With the focus nowhere in the control, a key for the host's window is the host's.
  SetFocus(nullptr);
  MSG outside = key;
  outside.hwnd = site->HostWindow();
  EXPECT_EQ(active->TranslateAcceleratorW(&outside), S_FALSE) << "not the control's";
  MSG timer = key;
  timer.message = WM_TIMER;
  EXPECT_EQ(active->TranslateAcceleratorW(&timer), S_FALSE) << "neither a key nor the pointer";

  std::vector<long> keys;
  log->reply = [&keys](DISPID id, DISPPARAMS& params) {
    if (id != kOXKeyEvent) return;
    keys.push_back(params.rgvarg[4].lVal);
    Answer(params.rgvarg[0], params.rgvarg[4].lVal == 'B');
  };
  MSG handled = outside;
  handled.message = WM_KEYUP;
  handled.wParam = 'B';
  EXPECT_EQ(active->TranslateAcceleratorW(&handled), S_OK) << "the host took it";
  MSG mouse = outside;
  mouse.message = WM_LBUTTONDOWN;
  EXPECT_EQ(active->TranslateAcceleratorW(&mouse), S_FALSE);
  EXPECT_EQ(keys, std::vector<long>{'B'});

  // Without the answer classes there is no event, and keys go on as usual.
  Unregister();
  EXPECT_EQ(active->TranslateAcceleratorW(&handled), S_FALSE);
  EXPECT_EQ(log->Count(kOXKeyEvent), 3);
  log->reply = nullptr;
}

TEST_F(ViewerWindowTest, TheHostsIntegrationEventCarriesItsArgumentsAndAnswer) {
  Open();
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id != kGenericIntegrationEvent || params.cArgs != 3) return;
    const std::u16string given = std::u16string(com::BstrView(params.rgvarg[2].bstrVal)) + u"|" +
                                 std::u16string(com::BstrView(params.rgvarg[1].bstrVal));
    auto answer = com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[0].pdispVal);
    if (answer) answer->put_Answer(com::Bstr(given).Get());
  };
  com::ComPtr<IOxStringAnswer> response = NewStringAnswer();
  ASSERT_TRUE(response);
  EXPECT_EQ(viewer->FireGenericIntegrationEvent(com::Bstr(u"refresh").Get(), com::Bstr(u"page=2").Get(), response.Get()),
            S_OK);
  EXPECT_EQ(log->Count(kGenericIntegrationEvent), 1);
  const DLString answered = ReadAnswer(response.Get());
  EXPECT_EQ(std::u16string(answered.GetData()), u"refresh|page=2");
  log->reply = nullptr;
}

}  // namespace
}  // namespace OXU::testing
