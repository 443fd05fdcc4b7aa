/*
 * Prints through the Windows spooler calls to a private CUPS queue that writes PDF files, and
 * checks the results with command-line PDF tools. Each fixture test starts its own spooler in its
 * own folder, so jobs and output files do not carry over. A printing test opens a device context
 * on the queue, starts a document, draws pages and ends it; the number StartDocW returns then
 * identifies the job to the spooler. The PDF is read only after WaitForJob, because the queue
 * writes it on its own time. The last test needs no spooler at all.
 */
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/Spooler.h"
#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::CommandOutput;

class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_SPOOLER();
    spooler = std::make_unique<testsupport::PrivateSpooler>(folder.path());
    // A fatal failure in SetUp keeps the test body from running, so the tests use the spooler
    // without checking it again.
    ASSERT_TRUE(spooler->Running()) << spooler->Problem();
  }

  // The state the spooler gives its job `id`, from its list of every job, and the job's title.
  ipp_jstate_t JobState(int id, std::string* title = nullptr) {
    cups_job_t* jobs = nullptr;
    // Completed and cancelled jobs are no longer in the list of active ones, so every job is asked
    // for, of any queue and any user.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    // IPP job states start at 3, so 0 means that the job was not listed; the title is then left as
    // the caller had it.
    ipp_jstate_t state = static_cast<ipp_jstate_t>(0);
    for (int i = 0; i < count; ++i)
      if (jobs[i].id == id) {
        state = jobs[i].state;
        // Copied here because the strings go with the job list when it is freed.
        if (title != nullptr) *title = jobs[i].title ? jobs[i].title : "";
      }
    cupsFreeJobs(count, jobs);
    return state;
  }

  DEVMODEW Settings(SHORT paper) {
    DEVMODEW settings{};
    settings.dmSize = sizeof settings;
    // Only the fields named here count; the rest of the zeroed structure is not taken as a
    // request.
    settings.dmFields = DM_PAPERSIZE;
    settings.dmPaperSize = paper;
    return settings;
  }

  // A page with a black block at (x, y) of the printable area, in inches.
  static void DrawPage(HDC dc, double x, double y) {
    // The horizontal resolution serves both axes, so the block is a true inch only where the two
    // are equal.
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    // One inch square: (1, 1) at 300 dpi gives 300, 300 to 600, 600.
    const RECT block{static_cast<LONG>(x * dpi), static_cast<LONG>(y * dpi), static_cast<LONG>((x + 1) * dpi),
                     static_cast<LONG>((y + 1) * dpi)};
    // The assertion leaves only this function; a calling test carries on and fails at its own
    // checks.
    ASSERT_GT(StartPage(dc), 0);
    FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_GT(EndPage(dc), 0);
  }

  std::u16string Queue() const { return std::u16string(spooler->Queue().begin(), spooler->Queue().end()); }

  // Declared before the spooler and so destroyed after it: the spooler's folder is still there
  // while it shuts down.
  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
};

TEST_F(SpoolerTest, TheQueueIsListedByTheSpoolerAndByTheEnumeration) {
  EXPECT_NE(CommandOutput("lpstat -p").find("printer " + spooler->Queue()), std::string::npos);
  DWORD needed = 0;
  DWORD count = 0;
  // Without a buffer the call fails and reports the bytes needed. That is more than one structure,
  // because the strings it points to lie in the same buffer.
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count));
  ASSERT_GT(needed, sizeof(PRINTER_INFO_4W));
  std::vector<BYTE> buffer(needed);
  // 6 is the same choice as above, PRINTER_ENUM_LOCAL (2) with PRINTER_ENUM_CONNECTIONS (4).
  ASSERT_TRUE(EnumPrintersW(6, nullptr, 4, buffer.data(), needed, &needed, &count));
  // The private queue alone: a printer of the machine's own spooler would raise the count.
  ASSERT_EQ(count, 1u);
  const auto* printer = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  EXPECT_EQ(std::u16string(printer->pPrinterName), Queue());
  EXPECT_TRUE(printer->Attributes & PRINTER_ATTRIBUTE_DEFAULT);

  HPRINTER handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(Queue().c_str(), &handle, nullptr));
  EXPECT_FALSE(GetPrinterW(handle, 2, nullptr, 0, &needed));
  // This overwrites the memory that printer points into, so its fields must not be read from here
  // on.
  buffer.assign(needed, 0);
  ASSERT_TRUE(GetPrinterW(handle, 2, buffer.data(), needed, &needed));
  const auto* details = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  const std::string output = spooler->Output();
  EXPECT_EQ(std::u16string(details->pPortName), u"file://" + std::u16string(output.begin(), output.end()));
  EXPECT_NE(std::u16string(details->pDriverName).find(u"PDF"), std::u16string::npos);
  EXPECT_TRUE(ClosePrinter(handle));
  EXPECT_FALSE(ClosePrinter(handle)) << "a closed handle is stale";
  EXPECT_FALSE(OpenPrinterW(u"Nowhere", &handle, nullptr));
}

TEST_F(SpoolerTest, CapabilitiesAreTheDriversPapersAndResolutions) {
  const std::u16string queue = Queue();
  // With no output buffer the call only counts, and that count sizes the three arrays below.
  const int papers = DeviceCapabilitiesW(queue.c_str(), nullptr, DC_PAPERS, nullptr, nullptr);
  ASSERT_GT(papers, 2);
  std::vector<WORD> ids(static_cast<size_t>(papers));
  std::vector<POINT> sizes(static_cast<size_t>(papers));
  // Each name takes a fixed slot of 64 units, so name i starts at i * 64.
  std::vector<char16_t> names(static_cast<size_t>(papers) * 64);
  EXPECT_EQ(DeviceCapabilitiesW(queue.c_str(), nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(ids.data()), nullptr), papers);
  EXPECT_EQ(DeviceCapabilitiesW(queue.c_str(), nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr), papers);
  EXPECT_EQ(DeviceCapabilitiesW(queue.c_str(), nullptr, DC_PAPERNAMES, names.data(), nullptr), papers);
  // Sizes in tenths of a millimetre.
  struct Known {
    std::u16string name;
    WORD id;
    POINT size;
  };
  // Letter is 8.5 by 11 inches, 215.9 by 279.4 mm, hence 2159 and 2794. One unit of slack covers
  // rounding from the driver's own measure.
  for (const Known& known : {Known{u"Letter", DMPAPER_LETTER, {2159, 2794}}, Known{u"A4", DMPAPER_A4, {2100, 2970}}}) {
    bool found = false;
    // Index i has to mean the same paper in all three arrays, so the separate calls must list
    // papers in one order.
    for (int i = 0; i < papers; ++i) {
      const std::u16string name(names.data() + i * 64, std::u16string(names.data() + i * 64).size());
      if (name != known.name) continue;
      found = true;
      EXPECT_EQ(ids[static_cast<size_t>(i)], known.id);
      EXPECT_NEAR(sizes[static_cast<size_t>(i)].x, known.size.x, 1);
      EXPECT_NEAR(sizes[static_cast<size_t>(i)].y, known.size.y, 1);
    }
    EXPECT_TRUE(found) << "no paper named like that";
  }
  const int resolutions = DeviceCapabilitiesW(queue.c_str(), nullptr, DC_ENUMRESOLUTIONS, nullptr, nullptr);
  ASSERT_GE(resolutions, 1);
  // Each resolution is a pair of LONGs, horizontal and vertical.
  std::vector<LONG> dpi(static_cast<size_t>(resolutions) * 2);
  DeviceCapabilitiesW(queue.c_str(), nullptr, DC_ENUMRESOLUTIONS, reinterpret_cast<LPWSTR>(dpi.data()), nullptr);
  EXPECT_GT(dpi[0], 0);
  EXPECT_EQ(DeviceCapabilitiesW(u"Nowhere", nullptr, DC_PAPERS, nullptr, nullptr), -1);
}

TEST_F(SpoolerTest, DocumentPropertiesKeepOnlyWhatThePrinterOffers) {
  HPRINTER handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(Queue().c_str(), &handle, nullptr));
  // Mode 0 fills nothing and returns the size of the settings structure.
  EXPECT_EQ(DocumentPropertiesW(nullptr, handle, nullptr, nullptr, nullptr, 0), static_cast<LONG>(sizeof(DEVMODEW)));
  DEVMODEW fallback{};
  ASSERT_EQ(DocumentPropertiesW(nullptr, handle, nullptr, &fallback, nullptr, DM_OUT_BUFFER), 1);
  EXPECT_TRUE(fallback.dmFields & DM_PAPERSIZE);
  DEVMODEW chosen = Settings(DMPAPER_LETTER);
  // Settings names only the paper size; without this bit the landscape value would not count as
  // set.
  chosen.dmFields |= DM_ORIENTATION;
  chosen.dmOrientation = DMORIENT_LANDSCAPE;
  DEVMODEW merged{};
  ASSERT_EQ(DocumentPropertiesW(nullptr, handle, nullptr, &merged, &chosen, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  EXPECT_EQ(merged.dmPaperSize, DMPAPER_LETTER);
  EXPECT_EQ(merged.dmOrientation, DMORIENT_LANDSCAPE);
  // The orientation stays valid here, so the call must still succeed and replace just the paper.
  chosen.dmPaperSize = 4321;
  ASSERT_EQ(DocumentPropertiesW(nullptr, handle, nullptr, &merged, &chosen, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  EXPECT_EQ(merged.dmPaperSize, fallback.dmPaperSize) << "a paper it does not offer keeps the default";
  ClosePrinter(handle);
}

TEST_F(SpoolerTest, ATwoPageJobLandsAsAPdfOfThatPaper) {
  const DEVMODEW letter = Settings(DMPAPER_LETTER);
  HDC dc = CreateDCW(nullptr, Queue().c_str(), nullptr, &letter);
  ASSERT_NE(dc, nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  // The physical size is the whole sheet, 8.5 by 11 inches in dots; at 600 dpi that is 5100 by
  // 6600.
  EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALWIDTH), 8.5 * dpi, 1);
  EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALHEIGHT), 11 * dpi, 1);
  // The printable width and the left margin together have to fit on the sheet.
  EXPECT_LE(GetDeviceCaps(dc, HORZRES) + GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALWIDTH));
  const std::u16string name = u"Two pages\x01\n of a test";
  const DOCINFOW info{sizeof(DOCINFOW), name.c_str(), nullptr, nullptr, 0};
  const int job = StartDocW(dc, &info);
  ASSERT_GT(job, 0);
  // The blocks lie in different places, so swapped or repeated pages would show in the pixel
  // checks.
  DrawPage(dc, 1, 1);
  DrawPage(dc, 5, 8);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  // EndDoc returns once the job is handed over; the state and the PDF are settled only after this
  // wait.
  ASSERT_TRUE(spooler->WaitForJob(job)) << spooler->Log();
  std::string title;
  EXPECT_EQ(JobState(job, &title), IPP_JSTATE_COMPLETED);
  EXPECT_EQ(title, "Two pages of a test") << "control characters are left out of the job's name";
  const std::string pdf = spooler->Output();
  EXPECT_NE(CommandOutput("qpdf --check '" + pdf + "' 2>&1").find("No syntax or stream encoding errors"),
            std::string::npos);
  const std::string details = CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_NE(details.find("Pages:           2"), std::string::npos) << details;
  EXPECT_NE(details.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << details;
  EXPECT_NE(CommandOutput("lpstat -W completed -o").find(spooler->Queue() + "-" + std::to_string(job)), std::string::npos);

  // Each block is where it was drawn: dark in the middle of its inch, paper around it (72 dpi).
  for (const auto& [page, x, y] : {std::tuple{1, 1.5, 1.5}, std::tuple{2, 5.5, 8.5}}) {
    const std::string base = folder.Native("page" + std::to_string(page));
    CommandOutput("pdftoppm -r 72 -gray -f " + std::to_string(page) + " -l " + std::to_string(page) +
                  " -singlefile '" + pdf + "' '" + base + "'");
    const std::string pgm = testsupport::ReadBytes(base + ".pgm");
    ASSERT_GT(pgm.size(), 612u * 792u);
    // The pixels are the last 612 * 792 bytes, one grey byte each, so counting back from the end
    // spares parsing the text header.
    const size_t header = pgm.size() - 612u * 792u;
    const auto grey = [&](double ix, double iy) {
      // The printable area starts at the paper's margins.
      const int px = static_cast<int>((ix * dpi + GetDeviceCaps(dc, PHYSICALOFFSETX)) * 72 / dpi);
      const int py = static_cast<int>((iy * dpi + GetDeviceCaps(dc, PHYSICALOFFSETY)) * 72 / dpi);
      return static_cast<unsigned char>(pgm[header + static_cast<size_t>(py) * 612 + static_cast<size_t>(px)]);
    };
    // The sample is the middle of the block; the next two lie an inch to the right and an inch
    // above, each half an inch outside it. The limits 40 and 215 leave room for smoothing.
    EXPECT_LT(grey(x, y), 40) << "page " << page;
    EXPECT_GT(grey(x + 1, y), 215) << "page " << page;
    EXPECT_GT(grey(x, y - 1), 215) << "page " << page;
  }
}

// The colour of the pixel at (x, y) inches of the printable area on a job's first page at 72 dpi.
struct Rgb {
  // Held as int so that -1, which no channel can have, can stand for a picture that is too small.
  int red, green, blue;
};
// Expects a Letter page, and a context that still exists, since resolution and margins are asked
// of it. Each call renders the page again over the same base file.
Rgb PixelAt(const std::string& pdf, const std::string& base, HDC dc, double x, double y) {
  CommandOutput("pdftoppm -r 72 -singlefile -f 1 -l 1 '" + pdf + "' '" + base + "'");
  const std::string ppm = testsupport::ReadBytes(base + ".ppm");
  const size_t width = 612, height = 792;
  if (ppm.size() < width * height * 3) return {-1, -1, -1};
  const size_t header = ppm.size() - width * height * 3;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  // The margin is added because drawing starts at the printable area while the picture shows the
  // whole sheet. At 600 dpi with a margin of 150 dots, x = 1.75 gives (1050 + 150) * 72 / 600 =
  // 144.
  const auto px = static_cast<size_t>((x * dpi + GetDeviceCaps(dc, PHYSICALOFFSETX)) * 72 / dpi);
  const auto py = static_cast<size_t>((y * dpi + GetDeviceCaps(dc, PHYSICALOFFSETY)) * 72 / dpi);
  // Rows follow one another without padding, three bytes to a pixel.
  const auto at = header + (py * width + px) * 3;
  return {static_cast<unsigned char>(ppm[at]), static_cast<unsigned char>(ppm[at + 1]),
          static_cast<unsigned char>(ppm[at + 2])};
}

// Paper keeps what was drawn as such: words stay text in their face, lines and fills stay
// drawing, and only a picture is a picture. A translucent mask-pen fill darkens what lies below
// as it does on a screen: black stays black, paper takes its colour.
TEST_F(SpoolerTest, APageKeepsItsTextDrawingAndPicturesAsSuch) {
  const DEVMODEW letter = Settings(DMPAPER_LETTER);
  HDC dc = CreateDCW(nullptr, Queue().c_str(), nullptr, &letter);
  ASSERT_NE(dc, nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const DOCINFOW info{sizeof(DOCINFOW), u"Vector page", nullptr, nullptr, 0};
  const int job = StartDocW(dc, &info);
  ASSERT_GT(job, 0);
  ASSERT_GT(StartPage(dc), 0);
  LOGFONTW font{};
  // A negative height asks for the character height without the leading above it: a quarter inch,
  // 18 points.
  font.lfHeight = -dpi / 4;
  std::memcpy(font.lfFaceName, u"Arial", sizeof(u"Arial"));
  HFONT face = CreateFontIndirectW(&font);
  HGDIOBJ previousFont = SelectObject(dc, face);
  SetBkMode(dc, TRANSPARENT);
  const std::u16string words = u"Ground floor plan";
  ExtTextOutW(dc, dpi, dpi / 2, 0, nullptr, words.c_str(), static_cast<UINT>(words.size()), nullptr);
  const RECT block{dpi, dpi, 2 * dpi, 2 * dpi};
  FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  HGDIOBJ previousBrush = SelectObject(dc, yellow);
  // Without a pen the rectangle gets no outline, which would otherwise be masked in as well.
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // This mode ANDs the colour with what lies below: yellow on black gives black, yellow on white
  // gives yellow.
  SetROP2(dc, R2_MASKPEN);
  // Over the right half of the block and the paper beside it.
  Rectangle(dc, dpi + dpi / 2, dpi, 3 * dpi, 2 * dpi);
  SetROP2(dc, R2_COPYPEN);
  // A 32-bit DIB pixel reads 0x00RRGGBB, so 0x0000FF is blue. All four are alike, so the order of
  // the rows does not matter.
  const uint32_t blue[4] = {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF};
  BITMAPINFO picture{};
  picture.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  StretchDIBits(dc, dpi, 3 * dpi, dpi, dpi, 0, 0, 2, 2, blue, &picture, DIB_RGB_COLORS, SRCCOPY);
  // The former objects go back first, because a font or brush must not be deleted while it is
  // selected.
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousFont);
  DeleteObject(yellow);
  DeleteObject(face);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  ASSERT_TRUE(spooler->WaitForJob(job)) << spooler->Log();
  const std::string pdf = spooler->Output();
  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Ground floor plan"), std::string::npos) << text;
  // One picture: the blue one, at its own two by two pixels.
  const std::string images = CommandOutput("pdfimages -list '" + pdf + "'");
  std::istringstream listed(images);
  std::vector<std::string> rows;
  for (std::string row; std::getline(listed, row);) rows.push_back(row);
  // pdfimages prints two heading lines, so three rows mean one picture. Text or fills turned into
  // pictures would add rows.
  ASSERT_EQ(rows.size(), 3u) << images;
  std::istringstream row(rows[2]);
  std::string page, number, type, width, height;
  row >> page >> number >> type >> width >> height;
  EXPECT_EQ(width + "x" + height, "2x2") << images;
  const std::string base = folder.Native("vector");
  // The block covers 1 to 2 inches across and the yellow 1.5 to 3, so 1.75 lies where they overlap
  // and 2.5 on yellow over bare paper.
  const Rgb underBlack = PixelAt(pdf, base, dc, 1.75, 1.5);
  EXPECT_LT(underBlack.red + underBlack.green + underBlack.blue, 40);
  const Rgb onPaper = PixelAt(pdf, base, dc, 2.5, 1.5);
  EXPECT_GT(onPaper.red, 230);
  EXPECT_GT(onPaper.green, 230);
  EXPECT_LT(onPaper.blue, 40);
  // The middle of the picture, which fills the inch from (1, 3) to (2, 4).
  const Rgb picturePixel = PixelAt(pdf, base, dc, 1.5, 3.5);
  EXPECT_LT(picturePixel.red, 40);
  EXPECT_GT(picturePixel.blue, 215);
  DeleteDC(dc);
}

TEST_F(SpoolerTest, AnAbortedJobIsCancelledAndWritesNothing) {
  HDC dc = CreateDCW(nullptr, Queue().c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  const DOCINFOW info{sizeof(DOCINFOW), u"Aborted", nullptr, nullptr, 0};
  const int job = StartDocW(dc, &info);
  ASSERT_GT(job, 0);
  // A page is already drawn when the abort comes, so there is real content that must not reach the
  // output file.
  DrawPage(dc, 1, 1);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR) << "the document is over";
  DeleteDC(dc);
  EXPECT_EQ(JobState(job), IPP_JSTATE_CANCELED);
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(SpoolerTest, AJobWhoseSpoolerStopsFailsWithoutWaitingLong) {
  HDC dc = CreateDCW(nullptr, Queue().c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  const DOCINFOW info{sizeof(DOCINFOW), u"Interrupted", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  DrawPage(dc, 1, 1);
  // The document is still open with a finished page, so EndDoc is the call that meets the missing
  // spooler.
  spooler->Stop();
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DeleteDC(dc);
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
  // Nothing is left to ask.
  EXPECT_EQ(CreateDCW(nullptr, Queue().c_str(), nullptr, nullptr), nullptr);
  // Starting at 1 makes it visible whether the call sets the count. Without a spooler the
  // enumeration succeeds with no printers, and no buffer is needed.
  DWORD needed = 1;
  DWORD count = 1;
  EXPECT_TRUE(EnumPrintersW(6, nullptr, 4, nullptr, 0, &needed, &count));
  EXPECT_EQ(count, 0u);
}

// A memory context is a valid device context but has no queue behind it, so each document call has
// to return an error rather than start a job.
TEST(SpoolerCalls, ContextsOfOtherDevicesAreNotPrinters) {
  HDC memory = CreateCompatibleDC(nullptr);
  const DOCINFOW info{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
  EXPECT_EQ(StartDocW(memory, &info), SP_ERROR);
  EXPECT_EQ(SetAbortProc(memory, nullptr), SP_ERROR);
  EXPECT_EQ(StartPage(memory), SP_ERROR);
  EXPECT_EQ(AbortDoc(memory), SP_ERROR);
  DeleteDC(memory);
}

}  // namespace
