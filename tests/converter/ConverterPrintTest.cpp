// Office documents, PDFs and metafiles through the print stand-in, the print-based loader and
// the metafile loader, as oxu-convert runs them; independent tools read what comes out.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "converter/PrintRoadCommands.h"
#include "platform/kernel/modules.h"
#include "support/ScratchFolder.h"
#include "support/UemfMetafile.h"
#include "support/XServer.h"

namespace {

using printroad::Execute;
using printroad::Outcome;
using printroad::Quoted;
using printroad::Tool;
using testsupport::ScratchFolder;
namespace fs = std::filesystem;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The letter every office case reads: two pages, text on both.
constexpr const char* kLetter =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 Dear reader,\\par Invoice 4711 is due.\\page "
    "Second page of the letter.\\par}";

// One print of the letter by the stand-in, shared by the cases below.
class PrintedLetter : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder();
    const std::string letter = scratch_->Native("letter.rtf");
    std::ofstream(letter) << kLetter;
    HMODULE printer = LoadLibraryW(Wide(OXU_PRINT_STAND_IN).c_str());
    using Entry = int (*)(const char16_t*, char16_t*, int, int);
    const auto print = reinterpret_cast<Entry>(GetProcAddress(printer, "VantrellEx"));
    char16_t out[256] = {};
    result_ = print ? print(Wide(letter).c_str(), out, 2, 1) : -1;
    list_ = fs::path(std::string(out, out + std::char_traits<char16_t>::length(out)));
    // Pages are drawn when first asked for: both are asked for here, so that the metafiles are
    // there for the cases and for oxu-convert, which reads the list as it stands.
    using PageEntry = int (*)(const char16_t*, char16_t*, int);
    const auto page = reinterpret_cast<PageEntry>(GetProcAddress(printer, "VantrellPrintPage"));
    for (const char* name : {"page-1.emf", "page-2.emf"}) {
      if (page) drawn_ += page(Wide((list_.parent_path() / name).string()).c_str(), nullptr, 0) == 0 ? 1 : 0;
    }
    release_ = reinterpret_cast<int (*)(const char16_t*)>(GetProcAddress(printer, "VantrellRelease"));
    package_ = scratch_->path() / "package";
    fs::create_directory(package_);
    // A document list is XML by its content: its format is named.
    conversion_ = Execute(Tool("oxu-convert") + " " + Quoted(list_) + " " + Quoted(package_) + " --format grpxml --text-dump");
  }
  static void TearDownTestSuite() {
    // The print's folder goes with its end.
    if (release_) EXPECT_EQ(release_(Wide(list_.string()).c_str()), 0);
    EXPECT_FALSE(fs::exists(list_.parent_path()));
    delete scratch_;
  }

  static ScratchFolder* scratch_;
  static int result_;
  static fs::path list_;
  static fs::path package_;
  static Outcome conversion_;
  static int drawn_;
  static int (*release_)(const char16_t*);
};

ScratchFolder* PrintedLetter::scratch_ = nullptr;
int PrintedLetter::result_ = -1;
fs::path PrintedLetter::list_;
fs::path PrintedLetter::package_;
Outcome PrintedLetter::conversion_;
int PrintedLetter::drawn_ = 0;
int (*PrintedLetter::release_)(const char16_t*) = nullptr;

std::vector<fs::path> Metafiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".emf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(PrintedLetter, TwoPagesDrawnAsThePdfShowsThem) {
  ASSERT_EQ(result_, 0);
  ASSERT_EQ(drawn_, 2);
  ASSERT_EQ(conversion_.status, 0) << conversion_.output;
  EXPECT_NE(conversion_.output.find("pages: 2"), std::string::npos) << conversion_.output;
  const fs::path pdf = list_.parent_path() / "source.pdf";
  for (int page = 1; page <= 2; ++page) {
    const fs::path ours = scratch_->path() / ("ours-" + std::to_string(page) + ".png");
    const Outcome render = Execute(Tool("oxu-render") + " " + Quoted(package_ / "Index.xdl") + " --page " +
                               std::to_string(page) + " --dpi 96 -o " + Quoted(ours));
    ASSERT_EQ(render.status, 0) << render.output;
    const fs::path reference = scratch_->path() / ("reference-" + std::to_string(page));
    ASSERT_EQ(Execute("pdftoppm -r 96 -singlefile -png -f " + std::to_string(page) + " -l " + std::to_string(page) +
                      " " + Quoted(pdf) + " " + Quoted(reference))
                  .status,
              0);
    const Outcome psnr = Execute("compare -metric PSNR " + Quoted(ours) + " " + Quoted(reference.string() + ".png") +
                             " null:");
    EXPECT_GE(std::stod(psnr.output), 25.0) << "page " << page << ": " << psnr.output;
  }
}

TEST_F(PrintedLetter, MetafilesAreReadByAnIndependentConverterAndSizeThePages) {
  ASSERT_EQ(result_, 0);
  const std::vector<fs::path> metafiles = Metafiles(list_.parent_path());
  ASSERT_EQ(metafiles.size(), 2u);
  for (size_t i = 0; i < metafiles.size(); ++i) {
    const fs::path svg = scratch_->path() / ("page-" + std::to_string(i) + ".svg");
    EXPECT_EQ(Execute("emf2svg-conv -i " + Quoted(metafiles[i]) + " -o " + Quoted(svg)).status, 0);
    EXPECT_GT(fs::file_size(svg), 100u);
    // The frame in the header, read by python's struct, is the page the index gives.
    const Outcome frame = Execute("python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(40); "
                              "f=struct.unpack_from('<4i',d,24); print((f[2]-f[0])/2540, (f[3]-f[1])/2540)\" " +
                              Quoted(metafiles[i]));
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(frame.output.c_str(), "%lf %lf", &width, &height), 2) << frame.output;
    const Outcome extents = Execute("xmllint --xpath 'string(/OXUDLPackage/PageList/Page[" + std::to_string(i + 1) +
                                "]/Extents)' " + Quoted(package_ / "Index.xdl"));
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(extents.output.c_str(), "%lf %lf %lf %lf", &x0, &x1, &y0, &y1), 4) << extents.output;
    const Outcome scale = Execute("xmllint --xpath 'string(/OXUDLPackage/PageList/Page[" + std::to_string(i + 1) +
                              "]/UnitScale)' " + Quoted(package_ / "Index.xdl"));
    const double unit = std::stod(scale.output);
    EXPECT_NEAR((x1 - x0) * unit, width, 1e-3);
    EXPECT_NEAR((y1 - y0) * unit, height, 1e-3);
    // Letter to the hundredth of a millimetre: 21590 x 27940.
    EXPECT_NEAR(width, 8.5, 1e-9);
    EXPECT_NEAR(height, 11.0, 1e-9);
  }
}

TEST_F(PrintedLetter, TextIsTextThatSearchFinds) {
  ASSERT_EQ(conversion_.status, 0) << conversion_.output;
  const Outcome find = Execute(Tool("oxu-find") + " 'Invoice 4711' " + Quoted(package_ / "Index.xdl"));
  EXPECT_EQ(find.status, 0) << find.output;
  const Outcome second = Execute(Tool("oxu-find") + " 'Second page' " + Quoted(package_ / "Index.xdl"));
  EXPECT_EQ(second.status, 0) << second.output;
}

// A PDF needs no office program: its pages are drawn by the PDF engine.
TEST(PrintedPdf, ThreePagesWithoutTheOfficeProgram) {
  ScratchFolder scratch;
  const std::string pdf = scratch.Native("three.pdf");
  // The Debian interpreter, which has the Debian cairo bindings.
  ASSERT_EQ(Execute("/usr/bin/python3 -c \"import cairo,sys; s=cairo.PDFSurface(sys.argv[1],612,792); c=cairo.Context(s)\n"
                    "for i in range(3):\n c.move_to(72,72); c.show_text('Page %d' % (i+1)); c.show_page()\n"
                    "s.finish()\" " + Quoted(pdf))
                .status,
            0);
  fs::create_directory(scratch.path() / "out");
  // Standard output alone: the result lines and nothing else (the loaders' trace lines go to the
  // debugger's output).
  const Outcome run = Execute("{ OXU_PRINT_OFFICE_PROGRAM=/nonexistent/office " + Tool("oxu-convert") + " " + Quoted(pdf) +
                              " " + Quoted(scratch.path() / "out") + " 2>/dev/null; }");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("pages: 3"), std::string::npos) << run.output;
  const std::regex result("pages: [0-9]+|message: .*|status -?[0-9]+ -?[0-9]+");
  std::istringstream lines(run.output);
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(std::regex_match(line, result)) << line;
    // The loader's comments come with every page; the host says each once.
    EXPECT_TRUE(seen.insert(line).second) << line << " twice";
  }
}

// A PDF of 10,000 pages prints as one of a page: the lists name every page's metafile at once,
// only the first pages are drawn (the first, and the few ahead of it), any page is drawn when
// asked for (a file that metafile readers read), and the print's end takes its folder.
TEST(PrintedPdf, TenThousandPagesPrintAsOneAndEachPageIsDrawnWhenAskedFor) {
  ScratchFolder scratch;
  const std::string pdf = scratch.Native("long.pdf");
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-pages.py") + " 10000 " + Quoted(pdf))
                .status, 0);
  HMODULE printer = LoadLibraryW(Wide(OXU_PRINT_STAND_IN).c_str());
  const auto print = reinterpret_cast<int (*)(const char16_t*, char16_t*, int, int)>(GetProcAddress(printer, "VantrellEx"));
  const auto page = reinterpret_cast<int (*)(const char16_t*, char16_t*, int)>(GetProcAddress(printer, "VantrellPrintPage"));
  const auto release = reinterpret_cast<int (*)(const char16_t*)>(GetProcAddress(printer, "VantrellRelease"));
  ASSERT_TRUE(print && page && release);
  char16_t out[256] = {};
  ASSERT_EQ(print(Wide(pdf).c_str(), out, 2, 1), 0);
  const fs::path list(std::string(out, out + std::char_traits<char16_t>::length(out)));
  const fs::path folder = list.parent_path();
  EXPECT_NE(Execute("grep -c 'FileName=' " + Quoted(folder / "pages.grp")).output.find("10000"), std::string::npos);
  EXPECT_LE(Metafiles(folder).size(), 4u) << "no more than the first page and the few after it";
  const fs::path last = folder / "page-9999.emf";
  EXPECT_FALSE(fs::exists(last));
  ASSERT_EQ(page(Wide(last.string()).c_str(), nullptr, 0), 0);
  const fs::path svg = scratch.path() / "last.svg";
  EXPECT_EQ(Execute("emf2svg-conv -i " + Quoted(last) + " -o " + Quoted(svg)).status, 0);
  EXPECT_NE(Execute("grep -c 'page 9999' " + Quoted(svg)).output, "0\n") << "the page's own text";
  EXPECT_EQ(page(Wide((folder / "page-10001.emf").string()).c_str(), nullptr, 0), 3) << "no such page";
  EXPECT_EQ(release(out), 0);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(release(out), 1) << "ended once";
  FreeLibrary(printer);
}

// The document list's path must fit the print component's buffer of 256 characters: a longer
// one is a failed print, never a path cut short.
TEST(PrintedPdf, APrintFolderPathPastTheBufferFails) {
  ScratchFolder scratch;
  const std::string pdf = scratch.Native("one.pdf");
  ASSERT_EQ(Execute("/usr/bin/python3 -c \"import cairo,sys; s=cairo.PDFSurface(sys.argv[1],612,792); "
                    "c=cairo.Context(s); c.move_to(72,72); c.show_text('One'); s.finish()\" " + Quoted(pdf))
                .status,
            0);
  fs::path temporary = scratch.path();
  while (temporary.string().size() < 300) temporary /= std::string(60, 't');
  fs::create_directories(temporary);
  fs::create_directory(scratch.path() / "out");
  const Outcome run = Execute("TMPDIR=" + Quoted(temporary) + " OXU_PRINT_OFFICE_PROGRAM=/nonexistent/office " +
                              Tool("oxu-convert") + " " + Quoted(pdf) + " " + Quoted(scratch.path() / "out"));
  EXPECT_EQ(run.status, 6) << run.output;
  EXPECT_NE(run.output.find("status 42767"), std::string::npos) << run.output;
  // Nothing of the print is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(temporary), fs::directory_iterator()), 0);
}

// An office program that never ends is killed at the time limit, and the print fails.
TEST(PrintedLetterHanging, EndsAtTheTimeLimitWithTheChildKilled) {
  ScratchFolder scratch;
  const std::string program = scratch.Native("office");
  const std::string pidFile = scratch.Native("pid");
  std::ofstream(program) << "#!/bin/sh\necho $$ > '" << pidFile << "'\nexec sleep 600\n";
  fs::permissions(program, fs::perms::owner_all);
  std::ofstream(scratch.Native("letter.rtf")) << kLetter;
  fs::create_directory(scratch.path() / "out");
  const Outcome run = Execute("OXU_PRINT_TIME_LIMIT=2 OXU_PRINT_OFFICE_PROGRAM=" + Quoted(program) + " " +
                          Tool("oxu-convert") + " " + Quoted(scratch.path() / "letter.rtf") + " " +
                          Quoted(scratch.path() / "out"));
  EXPECT_EQ(run.status, 6) << run.output;
  EXPECT_NE(run.output.find("status 72"), std::string::npos) << run.output;
  int pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the office program still runs";
}

// The processes below one, its children's children too, as the kernel lists them.
std::vector<pid_t> Descendants(pid_t pid) {
  std::vector<pid_t> found;
  std::vector<pid_t> pending{pid};
  while (!pending.empty()) {
    const pid_t at = pending.back();
    pending.pop_back();
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(at) + "/task", error)) {
      std::ifstream children(task.path() / "children");
      for (pid_t child; children >> child;) {
        found.push_back(child);
        pending.push_back(child);
      }
    }
  }
  return found;
}

std::string CommandName(pid_t pid) {
  std::string name;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
  return name;
}

// Whether the process ends within five seconds (the kernel's notice of its exit).
bool EndsWithinFiveSeconds(pid_t pid) {
  const int notice = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (notice < 0) return errno == ESRCH;
  pollfd ended{notice, POLLIN, 0};
  const bool gone = ::poll(&ended, 1, 5000) == 1;
  ::close(notice);
  return gone;
}

// oxu-render of a long letter, ended by SIGTERM while the office program converts it: no
// office process is left five seconds later, and the temporary folder holds nothing of the run.
TEST(PrintedLetterTerminated, LeavesNoOfficeProgramAndNoTemporaryFiles) {
  if (!testsupport::HaveProgram("soffice")) GTEST_SKIP() << "soffice is missing (Debian package libreoffice-writer)";
  ScratchFolder scratch;
  const fs::path temporary = scratch.path() / "tmp";
  fs::create_directory(temporary);
  std::ofstream letter(scratch.Native("long.rtf"));
  letter << "{\\rtf1\\ansi ";
  for (int paragraph = 0; paragraph < 20000; ++paragraph)
    letter << "Paragraph " << paragraph << " of the long letter, with words enough to fill a line.\\par ";
  letter << "}";
  letter.close();
  const testsupport::TempFolderScope privateTemporary(temporary);
  testsupport::ChildProgram render({(fs::path(OXU_BIN_DIR) / "oxu-render").string(), scratch.Native("long.rtf"), "-o", scratch.Native("l.png")});
  ASSERT_TRUE(render.Started());
  std::vector<pid_t> office;
  // Until the office program's own process (soffice.bin, below its launcher) is converting.
  while (!render.Finished()) {
    office = Descendants(render.Pid());
    if (std::any_of(office.begin(), office.end(), [](pid_t pid) { return CommandName(pid) == "soffice.bin"; })) break;
    render.WaitForExit(5);
  }
  ASSERT_FALSE(render.Finished()) << "the conversion ended before the office program was seen";
  ASSERT_EQ(::kill(render.Pid(), SIGTERM), 0);
  ASSERT_TRUE(render.WaitForExit(10000));
  EXPECT_EQ(render.Status(), 128 + SIGTERM);
  for (pid_t pid : office) EXPECT_TRUE(EndsWithinFiveSeconds(pid)) << CommandName(pid) << " " << pid << " is left";
  EXPECT_EQ(std::distance(fs::directory_iterator(temporary), fs::directory_iterator()), 0);
}

// The print road decides by a source's bytes, never its name, whether the office program reads
// it: random bytes are refused with error 6 before any program starts and leave no package,
// while text under the same unknown extension is handed on (to an office program that only
// notes that it ran).
TEST(PrintedUnknownSource, RandomBytesAreRefusedAndTextIsHandedOn) {
  ScratchFolder scratch;
  const std::string program = scratch.Native("office"), started = scratch.Native("started");
  std::ofstream(program) << "#!/bin/sh\necho started > '" << started << "'\nexit 1\n";
  fs::permissions(program, fs::perms::owner_all);
  std::string noise(4096, '\0');
  std::mt19937 generator(133);
  for (char& c : noise) c = static_cast<char>(generator() & 0xFF);
  const struct {
    const char* name;
    std::string bytes;
    bool officeStarts;
  } cases[] = {
      {"random bytes", noise, false},
      {"plain text", "Invoice 4711 is due.\nSecond line of the note.\n", true},
  };
  for (const auto& c : cases) {
    fs::remove(started);
    const std::string source = scratch.Native("r.zzz");
    std::ofstream(source, std::ios::binary) << c.bytes;
    const fs::path out = scratch.path() / "out";
    fs::remove_all(out);
    const Outcome run = Execute("OXU_PRINT_OFFICE_PROGRAM=" + Quoted(program) + " " + Tool("oxu-convert") + " " +
                                Quoted(source) + " " + Quoted(out));
    EXPECT_EQ(run.status, 6) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find("r.zzz: error 6: not a format the converter recognizes"), std::string::npos)
        << c.name << ": " << run.output;
    EXPECT_EQ(fs::exists(started), c.officeStarts) << c.name;
    EXPECT_FALSE(fs::exists(out)) << c.name << ": the refused conversion left its output folder behind";
  }
}

// Metafiles that are damaged are reported by name and never crash the conversion.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
};

TEST(DamagedMetafiles, AreReportedByName) {
  const Damage damages[] = {
      {"cut mid-record", [](std::string& bytes) { bytes.resize(bytes.size() - 6); }},
      {"record size past the end",
       [](std::string& bytes) {
         const uint32_t header = static_cast<uint8_t>(bytes[4]) | static_cast<uint8_t>(bytes[5]) << 8;
         bytes[header + 4] = '\xF0', bytes[header + 5] = '\xFF', bytes[header + 6] = '\xFF', bytes[header + 7] = '\x7F';
       }},
      {"frame of 2^31", [](std::string& bytes) { bytes[32] = 0, bytes[33] = 0, bytes[34] = 0, bytes[35] = '\x80'; }},
      {"a million records of zero size",
       [](std::string& bytes) {
         const uint32_t header = static_cast<uint8_t>(bytes[4]) | static_cast<uint8_t>(bytes[5]) << 8;
         bytes.resize(header);
         const std::string empty("\x46\x00\x00\x00\x00\x00\x00\x00", 8);
         for (int i = 0; i < 1000000; ++i) bytes += empty;
       }},
  };
  for (const Damage& damage : damages) {
    ScratchFolder scratch;
    const std::string file = scratch.Native("page.emf");
    ASSERT_TRUE(testsupport::WriteUemfMetafile(file, 21590, 27940, {{"Invoice 4711"}}));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    damage.apply(bytes);
    std::ofstream(file, std::ios::binary) << bytes;
    fs::create_directory(scratch.path() / "out");
    const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(file) + " " + Quoted(scratch.path() / "out"));
    EXPECT_GE(run.status, 0) << damage.name << ": " << run.output;
    const bool named = run.output.find("Could not open emf file: " + file) != std::string::npos ||
                       run.output.find("Metafile " + file) != std::string::npos;
    EXPECT_TRUE(named) << damage.name << ": " << run.output;
  }
}

// The metafiles the metafile fuzz target found faults with (tests/fixtures/fuzz/metafile/): each
// converts, or is refused with the file named.
TEST(DamagedMetafiles, FuzzFindingsConvertOrAreRefusedByName) {
  for (const auto& entry : fs::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/metafile")) {
    ScratchFolder scratch;
    fs::create_directory(scratch.path() / "out");
    const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(entry.path()) + " " + Quoted(scratch.path() / "out"));
    EXPECT_TRUE(run.status == 0 || run.output.find(entry.path().string()) != std::string::npos)
        << entry.path() << ": " << run.output;
  }
}

// A metafile of an independent writer: its text is searchable once converted.
TEST(WrittenMetafile, TextIsFound) {
  ScratchFolder scratch;
  const std::string file = scratch.Native("invoice.emf");
  ASSERT_TRUE(testsupport::WriteUemfMetafile(file, 21590, 27940, {{"Invoice 4711", 96, 200, 24}}));
  fs::create_directory(scratch.path() / "out");
  const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(file) + " " + Quoted(scratch.path() / "out"));
  ASSERT_EQ(run.status, 0) << run.output;
  const Outcome find = Execute(Tool("oxu-find") + " 'Invoice 4711' " + Quoted(scratch.path() / "out" / "Index.xdl"));
  EXPECT_EQ(find.status, 0) << find.output;
}

// Bitmaps stretched over rectangles of a metafile page, as oxu-render draws the converted page.
namespace bitmaps {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// Two by two pixels, stretched over 200 by 200 pixels at (200, 300) of the page.
testsupport::MetafileBitmap Quadrants(int bits, bool topDown, int claimedRows = 0) {
  return {200, 300, 200, 200, 2, 2, {kRed, kGreen, kBlue, kYellow}, bits, topDown, claimedRows};
}

struct Drawn {
  Outcome conversion;
  fs::path png;
};

Drawn ConvertAndDraw(const ScratchFolder& scratch, const std::vector<testsupport::MetafileBitmap>& bitmaps,
                     const std::vector<char*>& records = {}) {
  const std::string file = scratch.Native("picture.emf");
  EXPECT_TRUE(testsupport::WriteUemfMetafile(file, 21590, 27940, {}, bitmaps, records));
  fs::create_directory(scratch.path() / "out");
  Drawn drawn{Execute(Tool("oxu-convert") + " " + Quoted(file) + " " + Quoted(scratch.path() / "out")),
              scratch.path() / "page.png"};
  const Outcome render = Execute(Tool("oxu-render") + " " + Quoted(scratch.path() / "out" / "Index.xdl") +
                                 " --page 1 --dpi 96 -o " + Quoted(drawn.png));
  EXPECT_EQ(render.status, 0) << render.output;
  return drawn;
}

// The colour ImageMagick reads at a pixel, as 0xRRGGBB.
uint32_t PixelAt(const fs::path& png, int x, int y) {
  const Outcome pixel = Execute("convert " + Quoted(png) + " -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                                " -depth 8 rgb:-");
  if (pixel.output.size() != 3) return 0xFFFFFFFF;
  return static_cast<uint32_t>(static_cast<uint8_t>(pixel.output[0])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(pixel.output[1])) << 8 | static_cast<uint8_t>(pixel.output[2]);
}

TEST(MetafileBitmaps, AreDrawnInTheirColoursWhereTheyWereStretched) {
  const struct {
    const char* form;
    int bits;
    bool topDown;
  } forms[] = {{"24 bits, bottom row first", 24, false}, {"24 bits, top row first", 24, true}, {"8 bits", 8, false}};
  for (const auto& form : forms) {
    ScratchFolder scratch;
    const Drawn drawn = ConvertAndDraw(scratch, {Quadrants(form.bits, form.topDown)});
    ASSERT_EQ(drawn.conversion.status, 0) << form.form << ": " << drawn.conversion.output;
    EXPECT_EQ(PixelAt(drawn.png, 250, 350), kRed) << form.form;
    EXPECT_EQ(PixelAt(drawn.png, 350, 350), kGreen) << form.form;
    EXPECT_EQ(PixelAt(drawn.png, 250, 450), kBlue) << form.form;
    EXPECT_EQ(PixelAt(drawn.png, 350, 450), kYellow) << form.form;
    // Outside the rectangle the page stays white.
    EXPECT_EQ(PixelAt(drawn.png, 190, 350), kWhite) << form.form;
    EXPECT_EQ(PixelAt(drawn.png, 410, 450), kWhite) << form.form;
    EXPECT_EQ(PixelAt(drawn.png, 250, 510), kWhite) << form.form;
  }
}

// A blit without a bitmap paints its rectangle with the brush.
TEST(MetafileBitmaps, BlitWithoutBitmapPaintsWithTheBrush) {
  ScratchFolder scratch;
  testsupport::MetafileBitmap painted;
  painted.x = 500, painted.y = 600, painted.cx = 100, painted.cy = 100;
  const Drawn drawn = ConvertAndDraw(scratch, {painted});
  ASSERT_EQ(drawn.conversion.status, 0) << drawn.conversion.output;
  EXPECT_EQ(PixelAt(drawn.png, 550, 650), 0xC8DCFFu);
  EXPECT_EQ(PixelAt(drawn.png, 550, 710), kWhite);
  EXPECT_EQ(PixelAt(drawn.png, 610, 650), kWhite);
}

// A bitmap blended with one alpha for all its pixels lies over what is under it, half and half;
// one that asks for the alpha of each pixel is left out with a warning naming the record.
TEST(MetafileBitmaps, BlendedWithOneAlphaLieOverThePage) {
  const auto near = [](uint32_t found, uint32_t expected) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((found >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 3) return false;
    return true;
  };
  ScratchFolder scratch;
  testsupport::MetafileBitmap blended = Quadrants(24, false);
  blended.x = 100, blended.y = 100, blended.alpha = 128;
  const Drawn drawn = ConvertAndDraw(scratch, {blended});
  ASSERT_EQ(drawn.conversion.status, 0) << drawn.conversion.output;
  // Red over the filled rectangle's (200, 220, 255), blue over the paper.
  EXPECT_TRUE(near(PixelAt(drawn.png, 150, 150), 0xE46E80)) << std::hex << PixelAt(drawn.png, 150, 150);
  EXPECT_TRUE(near(PixelAt(drawn.png, 150, 280), 0x7F7FFF)) << std::hex << PixelAt(drawn.png, 150, 280);
  EXPECT_EQ(PixelAt(drawn.png, 310, 280), kWhite);

  ScratchFolder second;
  blended.alphaOfEachPixel = true;
  const Drawn refused = ConvertAndDraw(second, {blended});
  ASSERT_EQ(refused.conversion.status, 0) << refused.conversion.output;
  EXPECT_NE(refused.conversion.output.find("not drawn (EMR_ALPHABLEND)"), std::string::npos) << refused.conversion.output;
  EXPECT_EQ(PixelAt(refused.png, 150, 280), kWhite);
}

// A restored state has its own clip again: the inner clip, saved over, goes with the restore.
// A restore further back than the states saved, the least number among them, restores nothing.
TEST(MetafileClips, ARestoredStateHasItsOwnClip) {
  ScratchFolder scratch;
  testsupport::MetafileBitmap painted;
  painted.x = 50, painted.y = 50, painted.cx = 550, painted.cy = 550;
  const Drawn drawn = ConvertAndDraw(
      scratch, {painted},
      {U_EMRSAVEDC_set(), U_EMRINTERSECTCLIPRECT_set(rectl_set(pointl_set(100, 100), pointl_set(500, 500))),
       U_EMRSAVEDC_set(), U_EMRINTERSECTCLIPRECT_set(rectl_set(pointl_set(100, 100), pointl_set(200, 200))),
       U_EMRRESTOREDC_set(std::numeric_limits<int32_t>::min()), U_EMRRESTOREDC_set(-3), U_EMRRESTOREDC_set(-1)});
  ASSERT_EQ(drawn.conversion.status, 0) << drawn.conversion.output;
  EXPECT_EQ(PixelAt(drawn.png, 300, 300), 0xC8DCFFu);
  EXPECT_EQ(PixelAt(drawn.png, 450, 450), 0xC8DCFFu);
  EXPECT_EQ(PixelAt(drawn.png, 550, 300), kWhite);
  EXPECT_EQ(PixelAt(drawn.png, 300, 550), kWhite);
}

// A pen's width is a length on the page: a line 10 units wide at 96 units an inch is 10 pixels
// thick at 96 dpi and 20 at 192, while the thinnest pen stays one pixel at either.
TEST(MetafilePens, WidthsFollowTheViewAndTheThinnestStaysOnePixel) {
  ScratchFolder scratch;
  const std::string file = scratch.Native("lines.emf");
  const auto line = [](uint32_t pen, int width, int y) {
    return std::vector<char*>{U_EMRCREATEPEN_set(pen, logpen_set(U_PS_SOLID, point_set(width, 0), colorref3_set(0, 0, 0))),
                              U_EMRSELECTOBJECT_set(pen), U_EMRMOVETOEX_set(pointl_set(100, y)),
                              U_EMRLINETO_set(pointl_set(600, y))};
  };
  std::vector<char*> records = line(60, 10, 700);
  for (char* record : line(61, 0, 800)) records.push_back(record);
  ASSERT_TRUE(testsupport::WriteUemfMetafile(file, 21590, 27940, {}, {}, records));
  fs::create_directory(scratch.path() / "out");
  const Outcome conversion = Execute(Tool("oxu-convert") + " " + Quoted(file) + " " + Quoted(scratch.path() / "out"));
  ASSERT_EQ(conversion.status, 0) << conversion.output;
  for (const int dpi : {96, 192}) {
    const fs::path png = scratch.path() / ("lines-" + std::to_string(dpi) + ".png");
    const Outcome render = Execute(Tool("oxu-render") + " " + Quoted(scratch.path() / "out" / "Index.xdl") +
                                   " --page 1 --dpi " + std::to_string(dpi) + " -o " + Quoted(png));
    ASSERT_EQ(render.status, 0) << render.output;
    // The dark pixels of the column through the middle of the lines, from the first line to
    // below the second.
    const int scale = dpi / 96;
    const Outcome column = Execute("convert " + Quoted(png) + " -crop 1x" + std::to_string(200 * scale) + "+" +
                                   std::to_string(350 * scale) + "+" + std::to_string(650 * scale) +
                                   " -colorspace gray -depth 8 gray:-");
    ASSERT_EQ(column.output.size(), static_cast<size_t>(200 * scale)) << column.output;
    int thick = 0, thin = 0;
    for (size_t y = 0; y < column.output.size(); ++y)
      if (static_cast<uint8_t>(column.output[y]) < 128) ++(y < static_cast<size_t>(100 * scale) ? thick : thin);
    EXPECT_NEAR(thick, 10 * scale, 1) << dpi << " dpi";
    EXPECT_EQ(thin, 1) << dpi << " dpi";
  }
}

// A header that claims a thousand rows over the four pixels the record holds: the bitmap is
// left out with a warning naming the file, and the rest of the page is drawn.
TEST(MetafileBitmaps, ClaimingMorePixelsThanTheRecordHoldsIsRefusedByName) {
  ScratchFolder scratch;
  const Drawn drawn = ConvertAndDraw(scratch, {Quadrants(24, false, 1000)});
  ASSERT_EQ(drawn.conversion.status, 0) << drawn.conversion.output;
  EXPECT_NE(drawn.conversion.output.find("Metafile " + scratch.Native("picture.emf")), std::string::npos)
      << drawn.conversion.output;
  EXPECT_NE(drawn.conversion.output.find("not drawn (EMR_STRETCHDIBITS)"), std::string::npos) << drawn.conversion.output;
  EXPECT_EQ(PixelAt(drawn.png, 250, 350), kWhite);
  EXPECT_EQ(PixelAt(drawn.png, 350, 450), kWhite);
  EXPECT_EQ(PixelAt(drawn.png, 100, 100), 0xC8DCFFu);  // the filled rectangle before the bitmap
}

}  // namespace bitmaps

// Text led by a comment that gives its glyphs: drawn with the comment's outlines (here every
// letter a square of half an em), still text for search; a comment that does not hold what it
// claims is named, and its text drawn in the face of its font record (here the default one, 12
// pixels high).
namespace glyphs {

// The comment's fields in order, little-endian, as pdfengine/devices/EmfGlyphComment.h lays them.
class CommentBytes {
 public:
  CommentBytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  CommentBytes& U16(uint16_t v) {
    bytes_.push_back(static_cast<char>(v)), bytes_.push_back(static_cast<char>(v >> 8));
    return *this;
  }
  CommentBytes& F32(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
  }
  CommentBytes& Pad() {
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }
  CommentBytes& Bytes(std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) bytes_.push_back(static_cast<char>(v));
    return *this;
  }
  std::string& Get() { return bytes_; }

 private:
  std::string bytes_;
};

constexpr uint32_t kTag = 0x4C47584F;
constexpr uint8_t kMove = 6, kLine = 2, kCurve = 4, kClose = 1;

// A square of half an em for "I", the font "Squares.1", an em of 48 pixels.
CommentBytes Squares(float corner = 0.5f) {
  CommentBytes c;
  c.U32(kTag).F32(48).U16(9);
  for (char16_t unit : std::u16string(u"Squares.1")) c.U16(unit);
  c.Pad().U32(1).U16(u'I').U16(0).F32(0.7f).U32(4);
  for (float v : {0.1f, 0.0f, 0.1f + corner, 0.0f, 0.1f + corner, corner, 0.1f, corner}) c.F32(v);
  c.Bytes({kMove, kLine, kLine, static_cast<uint8_t>(kLine | kClose)}).Pad();
  return c;
}

// Dark pixels of the text's place, and the conversion's messages.
std::pair<int, std::string> DrawText(CommentBytes comment) {
  ScratchFolder scratch;
  const std::string file = scratch.Native("glyphs.emf");
  size_t count = 0;
  uint16_t* text = U_Utf8ToUtf16le("II", 0, &count);
  const uint32_t advances[2] = {34, 34};
  char* place = emrtext_set(pointl_set(100, 200), static_cast<U_NUM_STR>(count), 2, text, U_ETO_NONE, U_RCL_DEF,
                            const_cast<uint32_t*>(advances));
  std::free(text);
  std::string& data = comment.Get();
  std::vector<char*> records = {U_EMRCOMMENT_set(static_cast<U_CBDATA>(data.size()), data.data()),
                                U_EMRSETTEXTALIGN_set(U_TA_BASELINE),
                                U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(place))};
  std::free(place);
  EXPECT_TRUE(testsupport::WriteUemfMetafile(file, 21590, 27940, {}, {}, records));
  fs::create_directory(scratch.path() / "out");
  const Outcome conversion = Execute(Tool("oxu-convert") + " " + Quoted(file) + " " + Quoted(scratch.path() / "out"));
  EXPECT_EQ(conversion.status, 0) << conversion.output;
  const fs::path index = scratch.path() / "out" / "Index.xdl";
  EXPECT_EQ(Execute(Tool("oxu-find") + " II " + Quoted(index)).status, 0) << "the text is text";
  const fs::path png = scratch.path() / "page.png";
  EXPECT_EQ(Execute(Tool("oxu-render") + " " + Quoted(index) + " --dpi 96 --smooth -o " + Quoted(png)).status, 0);
  const Outcome dark = Execute("convert " + Quoted(png) + " -crop 100x80+90+140 +repage -colorspace gray -threshold 50% "
                               "-negate -format '%[fx:mean*w*h]' info:");
  return {std::atoi(dark.output.c_str()), conversion.output};
}

TEST(MetafileGlyphs, TextIsDrawnWithTheCommentsOutlines) {
  // Two squares of 24 by 24 pixels; the face's two strokes of "II" are far less.
  const auto [squares, messages] = DrawText(Squares());
  EXPECT_NEAR(squares, 2 * 24 * 24, 60) << messages;
  EXPECT_EQ(messages.find("glyph comment"), std::string::npos) << messages;

  // Damaged: a count past the record, a coordinate beyond any glyph, a curve of two points.
  CommentBytes past;
  past.U32(kTag).F32(48).U16(1).U16(u'S').Pad().U32(1000);
  CommentBytes far = Squares(1e30f);
  CommentBytes bent;
  bent.U32(kTag).F32(48).U16(1).U16(u'S').Pad().U32(1).U16(u'I').U16(0).F32(0.7f).U32(3);
  for (int i = 0; i < 6; ++i) bent.F32(0.2f * static_cast<float>(i % 3));
  bent.Bytes({kMove, kCurve, kCurve}).Pad();
  for (CommentBytes* damaged : {&past, &far, &bent}) {
    const auto [ink, said] = DrawText(*damaged);
    EXPECT_NE(said.find("has a damaged glyph comment"), std::string::npos) << said;
    EXPECT_GT(ink, 10) << "the text in the face";
    EXPECT_LT(ink, squares / 2) << "the text in the face";
  }
}

}  // namespace glyphs

}  // namespace
