// The CLIPBOARD bridge against xclip: what we copy, xclip prints (rich text read back by unrtf);
// what xclip holds, we read;
// an owner that never answers is given up on; oversized pictures are refused unread.
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>

#include "X11Fixture.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/clipboard.h"
#include "platform/win/presenter/x11/X11Clipboard.h"
#include "support/ScratchFolder.h"

namespace oxu::win::test {
namespace {

// Gives each test a window that both opens the clipboard and hears of its changes as a viewer, and
// a scratch folder for files exchanged with the outside programs.
class X11ClipboardTest : public X11Test {
 protected:
  void SetUp() override {
    X11Test::SetUp();
    // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to be
    // checked here before a window is made.
    if (IsSkipped() || HasFatalFailure()) return;
    OXU_NEED_PROGRAM("xclip", "xclip");
    top = MakeWindow(u"oxu clipboard", RECT{20, 20, 220, 120}, WS_POPUP | WS_CAPTION, nullptr);
    ASSERT_TRUE(top);
    // Joining the viewer chain itself sends a WM_DRAWCLIPBOARD. Pumping and then clearing the log
    // removes it, or AwaitOutsideChange would take it for another program's copy.
    SetClipboardViewer(top);
    PumpFor(10);
    Log().clear();
  }

  // Replaces the whole clipboard with one format. The block belongs to the clipboard after
  // SetClipboardData, so it is not freed here.
  void Put(UINT format, const void* data, size_t bytes) {
    ASSERT_TRUE(OpenClipboard(top));
    EmptyClipboard();
    HANDLE block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
  }

  // Waits until the viewer chain hears that another program took the clipboard.
  void AwaitOutsideChange() {
    ASSERT_TRUE(PumpUntil([&] { return Find(top, WM_DRAWCLIPBOARD) != nullptr; }));
  }

  HWND top = nullptr;
  testsupport::ScratchFolder folder;
};

TEST_F(X11ClipboardTest, XclipPrintsTheTextWeCopied) {
  const std::u16string text = u"gr\u00fc\u00dfe from oxu \u20ac";
  // The size is in bytes and includes the terminator, which must not show up in what xclip prints.
  Put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * 2);
  EXPECT_EQ(Run({"xclip", "-selection", "clipboard", "-o"}), kernel::ToUtf8(text));
  const std::string targets = Run({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"});
  // Only text was put, so neither a picture nor rich text may be offered.
  EXPECT_EQ(targets.find("image/png"), std::string::npos) << targets;
  EXPECT_EQ(targets.find("rtf"), std::string::npos) << targets;
}

// Rich text goes out under both names programs ask for, byte for byte, beside the plain text.
TEST_F(X11ClipboardTest, XclipGetsTheRichTextWeCopied) {
  OXU_NEED_PROGRAM("unrtf", "unrtf");
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Review \\b notes\\b0 \\u8364?\\par}";
  const std::u16string plain = u"Review notes \u20ac";
  ASSERT_TRUE(OpenClipboard(top));
  EmptyClipboard();
  HANDLE rich = GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1);
  std::memcpy(GlobalLock(rich), rtf.c_str(), rtf.size() + 1);
  GlobalUnlock(rich);
  // Both formats go in during one opening of the clipboard; calling Put twice would empty out the
  // first.
  SetClipboardData(RegisterClipboardFormatW(u"Rich Text Format"), rich);
  HANDLE text = GlobalAlloc(GMEM_MOVEABLE, (plain.size() + 1) * 2);
  std::memcpy(GlobalLock(text), plain.c_str(), (plain.size() + 1) * 2);
  GlobalUnlock(text);
  SetClipboardData(CF_UNICODETEXT, text);
  CloseClipboard();
  const std::string targets = Run({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"});
  EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
  for (const char* target : {"text/rtf", "application/rtf"}) {
    EXPECT_NE(targets.find(target), std::string::npos) << targets;
    // The block ends in a zero that the expected string lacks, so the bridge has to leave it off.
    EXPECT_EQ(Run({"xclip", "-selection", "clipboard", "-o", "-t", target}), rtf) << target;
  }
  const std::string path = folder.Native("copied.rtf");
  testsupport::WriteBytes(path, Run({"xclip", "-selection", "clipboard", "-o", "-t", "text/rtf"}));
  // The two words are separated by a bold switch in the source, so finding them together shows
  // that the markup was parsed.
  const std::string read = Run({"unrtf", "--text", path});
  EXPECT_NE(read.find("Review notes"), std::string::npos) << read;
  EXPECT_EQ(Run({"xclip", "-selection", "clipboard", "-o"}), kernel::ToUtf8(plain));
}

TEST_F(X11ClipboardTest, XclipGetsAPngOfThePictureWeCopied) {
  OXU_NEED_PROGRAM("convert", "imagemagick");
  // A packed 32-bit device-independent bitmap, 3 by 2, bottom-up: blue row under red row.
  struct {
    BITMAPINFOHEADER header;
    uint32_t pixels[6];
  } dib{};
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = 3;
  dib.header.biHeight = 2;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 32;
  // Each pixel holds blue in its low byte, and a positive height stores the bottom row first.
  for (int i = 0; i < 3; ++i) dib.pixels[i] = 0x0000FF;      // bottom row blue
  for (int i = 3; i < 6; ++i) dib.pixels[i] = 0xFF0000;      // top row red
  Put(CF_DIB, &dib, sizeof dib);
  const std::string png = Run({"xclip", "-selection", "clipboard", "-o", "-t", "image/png"});
  const std::string path = folder.Native("copied.png");
  testsupport::WriteBytes(path, png);
  const std::string pixels = Run({"convert", path, "txt:-"});
  // The listing counts rows from the top, so the red pixels 3 to 5 are row 0 and the blue pixels 0
  // to 2 are row 1.
  EXPECT_NE(pixels.find("0,0: (255,0,0)"), std::string::npos) << pixels;
  EXPECT_NE(pixels.find("2,1: (0,0,255)"), std::string::npos) << pixels;
}

TEST_F(X11ClipboardTest, WeReadTextXclipHolds) {
  const std::string path = folder.Native("text.txt");
  testsupport::WriteBytes(path, "na\xc3\xafve text");
  // xclip stays behind as the owner of the selection and serves the text when asked.
  Run({"xclip", "-selection", "clipboard", "-i", path});
  AwaitOutsideChange();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  ASSERT_TRUE(OpenClipboard(top));
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_TRUE(wide);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(wide))), u"na\u00efve text");
  GlobalUnlock(wide);
  // xclip gave only Unicode text, so the narrow form is converted from it: the two UTF-8 bytes c3
  // af become U+00EF and then the single byte ef.
  HANDLE ansi = GetClipboardData(CF_TEXT);
  ASSERT_TRUE(ansi);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(ansi)), "na\xefve text");  // Windows-1252
  GlobalUnlock(ansi);
  CloseClipboard();
}

TEST_F(X11ClipboardTest, WeReadAPngXclipHolds) {
  OXU_NEED_PROGRAM("convert", "imagemagick");
  const std::string path = folder.Native("orange.png");
  Run({"convert", "-size", "7x5", "xc:#ff8000", path});
  Run({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", path});
  AwaitOutsideChange();
  ASSERT_TRUE(OpenClipboard(top));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_TRUE(dib);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  EXPECT_EQ(header->biWidth, 7);
  // A height may be negative for a top-down picture, so only its size is checked. The picture has
  // one colour, so the first pixel is the same either way.
  EXPECT_EQ(std::abs(header->biHeight), 5);
  const auto* first = reinterpret_cast<const uint8_t*>(header + 1);
  EXPECT_EQ(first[0], 0x00);  // blue, green, red
  EXPECT_EQ(first[1], 0x80);
  EXPECT_EQ(first[2], 0xFF);
  GlobalUnlock(dib);
  // The same picture must also be on offer as a bitmap handle.
  EXPECT_TRUE(GetClipboardData(CF_BITMAP));
  CloseClipboard();
}

// Another client takes the clipboard and never answers: asking gives nothing after the owner
// timeout instead of hanging.
TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersTimesOut) {
  // A connection of its own makes this a separate client to the X server. Nothing here reads its
  // events, so requests for the selection stay unanswered.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t silent = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, silent, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_intern_atom_reply_t* clipboard = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
  xcb_set_selection_owner(c, silent, clipboard->atom, XCB_CURRENT_TIME);
  free(clipboard);
  // Requests wait in a local buffer until flushed; without this the server would not learn of the
  // new owner and the wait below would fail.
  xcb_flush(c);
  AwaitOutsideChange();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(top));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  CloseClipboard();
  const auto waited = std::chrono::steady_clock::now() - start;
  // Both the format query and the read may run into the timeout, so two waits fit under the limit,
  // with one more to spare.
  EXPECT_LT(waited, 3 * x11::X11Clipboard::kOwnerTimeout);
  xcb_disconnect(c);
}

TEST(ClipboardPng, PicturesBeyondTheLimitsAreRefusedBeforeDecoding) {
  // A PNG signature and header chunk claiming 100000 by 100000 pixels, and nothing else.
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  // The size bytes 0, 1, 0x86, 0xA0 are 65536 + 34464 = 100000, so the picture would have ten
  // thousand million pixels.
  EXPECT_FALSE(x11::DecodePng(bytes));
  // Twenty bytes are the signature (8), chunk length (4), chunk name (4) and width (4), so the
  // header now breaks off before the height.
  bytes.resize(20);
  EXPECT_FALSE(x11::DecodePng(bytes));
  // An ordinary picture must survive the round trip, which shows that the decoder does not simply
  // refuse everything.
  const ClipboardPicture one{1, 1, {0x123456}};
  auto back = x11::DecodePng(x11::EncodePng(one));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, one.pixels);
}

}  // namespace
}  // namespace oxu::win::test
