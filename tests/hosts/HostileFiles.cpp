#include "hosts/HostileFiles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"

namespace OXU::Hostile {

namespace {

using Bytes = std::vector<uint8_t>;
using RecordWriter = std::function<void(CDLIOOut&)>;

// What the writer puts out, through a memory file of the virtual file layer.
Bytes Written(const std::function<void(DLBinaryOutFile&)>& write) {
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"dl");
  {
    DLBinaryOutFile file(name, false);
    write(file);
    file.Close();
  }
  uint32_t length = 0;
  const uint8_t* data = VFileGetMemoryFileBuffer(name, &length);
  Bytes bytes(data, data + length);
  VFileRemove(name);
  return bytes;
}

Bytes Records(const RecordWriter& records) {
  return Written([&](DLBinaryOutFile& file) {
    CDLIOOut out(file, 0);
    records(out);
  });
}

// The tag and the stream header (no checkpoints, so that records may be repeated anywhere).
Bytes PageStart() {
  return Written([](DLBinaryOutFile& file) {
    file.Write("OXDL", 4);
    CDLIOOut out(file, 0);
    out.WriteHeader();
  });
}

// The end record and an empty fonts block.
Bytes PageEnd() {
  return Written([](DLBinaryOutFile& file) {
    CDLIOOut out(file, 0);
    ZODEnd end;
    end.Write(out);
    ZODFontManager fonts;
    fonts.WriteFonts(file);
  });
}

// The header of a square page from (origin, origin) to (side, side).
void WriteHeaderRecord(CDLIOOut& out, float side, float origin = 0) {
  const float corners[4] = {origin, origin, side, side};
  const DLInsertHeader insert{corners, 1, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
  ZODHeader header;
  header.Initialize(&insert, DLMatrix(), nullptr);
  header.Write(out);
}

// One gzip member of the bytes; members one after another read as the bytes one after another.
Bytes GzipMember(const Bytes& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, data.size()));
  stream.next_in = const_cast<uint8_t*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

Bytes Repeated(const Bytes& unit, size_t times) {
  Bytes out;
  out.reserve(unit.size() * times);
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

std::string Save(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// A plain page file: the page's start, the records, its end.
std::string SavePage(const std::string& path, const RecordWriter& records) {
  return Save(path, Join({PageStart(), Records(records), PageEnd()}));
}

// A ".zdl" of the start, `copies` gzip members of one unit, and the end: tiny on disk,
// inflating to copies times the unit.
std::string SaveInflatingPage(const std::string& path, const Bytes& unit, size_t copies) {
  Bytes file = GzipMember(PageStart());
  const Bytes member = GzipMember(unit);
  for (size_t i = 0; i < copies; ++i) file.insert(file.end(), member.begin(), member.end());
  const Bytes end = GzipMember(PageEnd());
  file.insert(file.end(), end.begin(), end.end());
  return Save(path, file);
}

void WritePlacement(CDLIOOut& out) {
  for (float value : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) out.WriteValue(value);
  out.WriteColor(DLColor());
  out.WriteValue(1.0f);
}

// An embedded colour raster record announcing the size, followed by a few pixel bytes.
RecordWriter ColourRaster(int32_t width, int32_t height, int32_t bytesPerPixel) {
  return [=](CDLIOOut& out) {
    out.WriteRecordType(TypeCode::kEmbeddedRaster);
    WritePlacement(out);
    out.WriteValue(width);
    out.WriteValue(height);
    out.WriteValue(static_cast<int32_t>(int64_t{width} * bytesPerPixel));  // wraps as a 32-bit writer would
    out.WriteValue(bytesPerPixel);
    out.WriteValue(uint32_t{0xCC0020});
    const uint8_t pixels[16] = {};
    out.WriteBytes(pixels, sizeof pixels);
  };
}

RecordWriter MonoRaster(int32_t width, int32_t height, int32_t stride) {
  return [=](CDLIOOut& out) {
    out.WriteRecordType(TypeCode::kEmbeddedMonoRaster);
    WritePlacement(out);
    out.WriteValue(width);
    out.WriteValue(height);
    out.WriteValue(stride);
  };
}

std::string InvalidPageData(const std::string& path) { return "warning 24: Invalid DL/ZDL file data: " + path; }

// The hosts that read page files, each refusing the file with the page-file warning.
void AddRefusedPage(std::vector<HostileCase>& cases, const std::string& name, const std::string& path) {
  const std::vector<std::string> holds = {InvalidPageData(path)};
  cases.push_back({name + " (dldump)", "dldump", {path}, {1, holds}});
  cases.push_back({name + " (oxu-render)", "oxu-render", {path, "-o", path + ".png"}, {1, holds}});
}

std::string SaveHugeEllipsePage(const std::string& path) {
  return SavePage(path, [](CDLIOOut& out) {
    WriteHeaderRecord(out, 100);
    out.WriteRecordType(TypeCode::kEllipse);
    out.WriteBool(true);
    out.WriteBool(true);
    // The arc of a circle a million times the page's size, centred on the page.
    DLBinaryOutFile& file = out.GetFile();
    for (float value : {1e8f, 0.0f, 0.0f, 1e8f, 50.0f, 50.0f, 0.0f, 6.2831855f}) {
      uint8_t bytes[4];
      uint32_t bits;
      std::memcpy(&bits, &value, 4);
      for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
      file.Write(bytes, 4);
    }
    out.NoteDirectWrite(32);
  });
}

std::string SaveText(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  return path;
}

// A copy of the fixture package whose entry `entry` is replaced by what `replace` makes.
std::string HostilePackage(const std::string& folder, const std::string& fixtures, const std::string& entry,
                           const std::function<void(const std::string&)>& replace) {
  std::filesystem::create_directories(folder);
  for (const char* name : {"Index.xdl", "Page0.zdl", "Text.idx"})
    std::filesystem::copy_file(fixtures + "/export/package/" + name, folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(folder + "/" + entry);
  replace(folder + "/" + entry);
  return folder + "/Index.xdl";
}

void AddRefusedSeal(std::vector<HostileCase>& cases, const std::string& name, const std::string& index,
                    const std::string& entryPath, const std::string& security) {
  cases.push_back({name + " (oxu-csf)", "oxu-csf", {"seal", index, security, index + ".csf"},
                   {1, {"warning 18: Failed to read reference file: " + entryPath, "was not sealed into"}}});
}

// A markup XML document of one polyline of `count` points (35 bytes each).
std::string SaveHugePolyline(const std::string& path, int count) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList>"
      "<Page index=\"0\" left=\"0\" bottom=\"0\" right=\"612\" top=\"792\"><AuthorList><Author name=\"a\">"
      "<Polyline guid=\"0123456789ABCDEF0123456789ABCDE1\"><PointList pointcount=\"" + std::to_string(count) + "\">";
  xml.reserve(xml.size() + 36 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    xml += "<Point><x>" + std::to_string(i % 600) + ".5</x><y>" + std::to_string(i % 700) + "</y></Point>";
  xml += "</PointList></Polyline></Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
  return Save(path, Bytes(xml.begin(), xml.end()));
}

// A file of the older markup text format: one line markup of `count` points.
std::string SaveHugeLegacyLine(const std::string& path, int count) {
  std::string text = "< ID 'Quenderal Pictorials Markup' < VER 3 1 > < REV 1 > >\n< PAGE_COUNT 1 >\n< NOTE_ID 7 >\n"
                     "< EDIT_LAYER 0 >\n< PAGE 0 < PAGE_DATA < MLIN < AUTHOR 'carol' > < PTS " + std::to_string(count);
  for (int i = 0; i < count; ++i) text += " " + std::to_string(i % 600) + " " + std::to_string(i % 700);
  text += " > > > >\n";
  return Save(path, Bytes(text.begin(), text.end()));
}

std::string MarkupBeyondBudget(const std::string& path) {
  return "warning 12: Markup file beyond its budget (more than 500000 points in one markup): " + path;
}

}  // namespace

std::vector<HostileCase> MakeHostileCases(const std::string& folder, const std::string& fixtures) {
  std::vector<HostileCase> cases;
  // Embedded raster records: a size whose 32-bit product wraps, a row of gigabytes, more pixels
  // than the page budget, and a one-bit image of 2^31 rows of one byte.
  AddRefusedPage(cases, "raster size wrapping in 32 bits",
                 SavePage(folder + "/raster-wrap.dl", ColourRaster(0x40000000, 4, 4)));
  AddRefusedPage(cases, "raster row of 8 GB", SavePage(folder + "/raster-row.dl", ColourRaster(0x7FFFFFFF, 1, 4)));
  AddRefusedPage(cases, "raster of 4.6e18 pixels",
                 SavePage(folder + "/raster-huge.dl", ColourRaster(0x7FFFFFFF, 0x7FFFFFFF, 3)));
  AddRefusedPage(cases, "raster beyond the pixel budget",
                 SavePage(folder + "/raster-pixels.dl", ColourRaster(12000, 12000, 1)));
  AddRefusedPage(cases, "one-bit raster of 2^31 rows",
                 SavePage(folder + "/mono-rows.dl", MonoRaster(8, 0x7FFFFFFF, 1)));
  // Counts: 30 million points, 6 million path segments from 6 MB of zeros, 1.2 million records.
  AddRefusedPage(cases, "point count beyond the budget", SavePage(folder + "/points.dl", [](CDLIOOut& out) {
                   out.WriteRecordType(TypeCode::kPolygon);
                   out.WriteBool(true);
                   out.WriteValue(int32_t{30000000});
                 }));
  // Paths announcing 2^31 segments, then 6 MB of kind bytes: lines, and arcs (whose objects take
  // several times a line's memory).
  const Bytes pathStart = Records([](CDLIOOut& out) {
    out.WriteRecordType(TypeCode::kPathElement);
    for (int i = 0; i < 4; ++i) out.WriteValue(uint8_t{0});
    DLBinaryOutFile& file = out.GetFile();
    const uint8_t loop[9] = {1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};  // one loop of 2^31 - 1 segments
    file.Write(loop, sizeof loop);
  });
  for (const auto& [name, kind] : {std::pair{"segments", 0}, std::pair{"arcs", 5}}) {
    Bytes file = GzipMember(Join({PageStart(), pathStart}));
    const Bytes kinds = GzipMember(Bytes(1 << 20, static_cast<uint8_t>(kind)));
    for (int i = 0; i < 6; ++i) file.insert(file.end(), kinds.begin(), kinds.end());
    AddRefusedPage(cases, std::string("path of 2^31 ") + name, Save(folder + "/" + name + ".zdl", file));
  }
  AddRefusedPage(cases, "1.2 million records",
                 SaveInflatingPage(folder + "/records.zdl", Repeated(Records([](CDLIOOut& out) {
                                                                      out.WriteRecordType(TypeCode::kPenWidth);
                                                                      out.WriteValue(1.0f);
                                                                    }),
                                                                    100000),
                                   12));
  // 2100 records of 64 KB each: an inflated page of 138 MB from a file of a few hundred KB.
  AddRefusedPage(cases, "page inflating beyond its budget",
                 SaveInflatingPage(folder + "/inflating.zdl", Records([](CDLIOOut& out) {
                                     out.WriteRecordType(TypeCode::kLoaderComment);
                                     out.WriteBool(true);
                                     out.WriteValue(uint16_t{65535});
                                     const std::string text(65535, 'A');
                                     out.WriteBytes(text.data(), static_cast<int>(text.size()));
                                   }),
                                   2100));
  // Records the page keeps nothing of, 300 000 of each: read whole, and nothing is left behind.
  {
    const Bytes unit = Repeated(Records([](CDLIOOut& out) {
                                  out.WriteRecordType(TypeCode::kTruetypeText);  // text of no characters
                                  out.WriteString(DLString());
                                  out.WritePoint(DLPoint{1, 1});
                                  out.WriteBool(false);
                                  out.WriteValue(0.0f);
                                  out.WriteBool(false);
                                  out.WriteBool(false);
                                  out.WriteRecordType(TypeCode::kDefineRasterImage);
                                }),
                                1000);
    const std::string path = folder + "/empty-records.zdl";
    Bytes file = GzipMember(Join({PageStart(), Records([](CDLIOOut& out) { WriteHeaderRecord(out, 10); })}));
    const Bytes member = GzipMember(unit);
    for (int i = 0; i < 300; ++i) file.insert(file.end(), member.begin(), member.end());
    const Bytes end = GzipMember(PageEnd());
    file.insert(file.end(), end.begin(), end.end());
    Save(path, file);
    cases.push_back({"records the page keeps nothing of (dldump)", "dldump", {path}, {0, {}}});
    cases.push_back({"records the page keeps nothing of (oxu-render)", "oxu-render", {path, "-o", path + ".png"},
                     {0, {}}});
  }
  cases.push_back({"huge ellipse under a burn area (burn pass)", "", {SaveHugeEllipsePage(folder + "/ellipse.dl")},
                   {0, {}}});
  // Own raster formats announcing 2^31 x 2^31 pixels in a few dozen bytes.
  {
    Bytes irl = {1};
    for (int i = 0; i < 3; ++i) irl.insert(irl.end(), {0xFF, 0xFF, 0xFF, 0x7F});
    irl.insert(irl.end(), 32, 0);
    const std::string path = Save(folder + "/huge.irl", GzipMember(irl));
    cases.push_back({"one-bit .irl of 2^62 pixels", "oxu-rasterconv", {path, path + ".png"},
                     {1, {path + ": is damaged or was refused as a raster image", "warning 17: Invalid irl file: " + path}}});
  }
  {
    Bytes ig4 = {0, 0x02, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0};
    ig4.insert(ig4.end(), 64, 0);
    const std::string path = Save(folder + "/huge.ig4", ig4);
    cases.push_back({"one-bit .ig4 of 2^62 pixels", "oxu-rasterconv", {path, path + ".png"},
                     {1, {path + ": is damaged or was refused as a raster image", "warning 17: Failed to read reference file: " + path}}});
  }
  // An index naming a million pages in a hundred bytes.
  {
    std::filesystem::create_directories(folder + "/million");
    const std::string index = SaveText(folder + "/million/Index.xdl",
                                       "<OXUDLPackage majorversion=\"2\"><OXUDLDocument>2.0.0</OXUDLDocument>"
                                       "<PageCount>1000000</PageCount></OXUDLPackage>\n");
    cases.push_back({"index of a million pages (dldump)", "dldump", {index},
                     {2, {index + ": is damaged or was refused as a package index", "warning 3: Invalid XDL File"}}});
    cases.push_back({"index of a million pages (oxu-render)", "oxu-render", {index, "-o", index + ".png"},
                     {1, {index + ": is damaged or was refused as a package index", "warning 3: Invalid XDL File"}}});
  }
  // Packages whose entries are not regular files of the package folder.
  const std::string security =
      SaveText(folder + "/security.xml", "<CSFSecurity><Password enable=\"true\" string=\"x\"/></CSFSecurity>\n");
  AddRefusedSeal(cases, "package page linked to /etc/passwd",
                 HostilePackage(folder + "/linked", fixtures, "Page0.zdl",
                                [](const std::string& p) { std::filesystem::create_symlink("/etc/passwd", p); }),
                 folder + "/linked/Page0.zdl", security);
  AddRefusedSeal(cases, "package text index as a FIFO",
                 HostilePackage(folder + "/fifo", fixtures, "Text.idx",
                                [](const std::string& p) { mkfifo(p.c_str(), 0600); }),
                 folder + "/fifo/Text.idx", security);
  AddRefusedSeal(cases, "package text index linked to /dev/zero",
                 HostilePackage(folder + "/zero", fixtures, "Text.idx",
                                [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }),
                 folder + "/zero/Text.idx", security);
  // A package whose page file is 2 GB of zeros (a sparse file): its start shows it is no page.
  {
    const std::string index = HostilePackage(folder + "/zeros", fixtures, "Page0.zdl", [](const std::string& p) {
      std::ofstream{p};
      std::filesystem::resize_file(p, 2ull << 30);
    });
    cases.push_back({"package page file of 2 GB of zeros (oxu-render)", "oxu-render", {index, "-o", index + ".png"},
                     {1, {index + ": its page file cannot be read: " + folder + "/zeros/Page0.zdl"}}});
  }
  // Markup files of millions of points: refused at the first point past the budget.
  {
    const std::string xml = SaveHugePolyline(folder + "/polyline.xml", 3000000);
    cases.push_back({"markup polyline of 3 million points (oxu-markup-convert)", "oxu-markup-convert",
                     {xml, xml + ".out.xml"}, {1, {"oxu-markup-convert: " + xml, MarkupBeyondBudget(xml)}}});
    cases.push_back({"markup polyline of 3 million points (oxu-render)", "oxu-render",
                     {fixtures + "/displaylist/document/Page0.zdl", "--markup", xml, "-o", xml + ".png"},
                     {1, {"oxu-render: " + xml, MarkupBeyondBudget(xml)}}});
    const std::string mrk = SaveHugeLegacyLine(folder + "/line.mrk", 2000000);
    cases.push_back({"older-format line of 2 million points (oxu-markup-convert)", "oxu-markup-convert",
                     {mrk, mrk + ".out.xml"}, {1, {"oxu-markup-convert: " + mrk, MarkupBeyondBudget(mrk)}}});
  }
  // A redaction script of a million steps (one command of that many terms): refused before it runs.
  {
    std::string script = "!redact!reason\n";
    for (int i = 0; i < 1000000; ++i) script += "t\n";
    const std::string path = SaveText(folder + "/million-steps.txt", script);
    const std::string out = folder + "/million-steps-out";
    cases.push_back({"redaction script of a million steps (oxu-redact)", "oxu-redact",
                     {"--script", path, fixtures + "/export/package/Index.xdl", "-o", out},
                     {1, {"oxu-redact: " + path + ": the script has errors",
                          "warning 0: Redaction script beyond its bounds (more than 20000 steps, line 20001): " +
                              path}}});
  }
  // A page whose extents are not numbers, under a burn area made of them.
  cases.push_back({"page of NaN extents under a burn area (burn pass)", "",
                   {SavePage(folder + "/nan-extents.dl",
                             [](CDLIOOut& out) {
                               WriteHeaderRecord(out, std::nanf(""), std::nanf(""));
                               out.WriteRecordType(TypeCode::kPolygon);
                               out.WriteBool(true);
                               out.WriteValue(int32_t{3});
                               for (float value : {0.0f, 0.0f, 5.0f, 0.0f, 5.0f, 5.0f}) out.WriteValue(value);
                             })},
                   {2, {"nan-extents.dl: the page or the burn area has a coordinate that is not finite"}}});
  AddHostilePdfCases(cases, folder);
  AddHostileReaderCases(cases, folder, fixtures);
  return cases;
}

int BurnLeftHalf(const std::string& pagePath) {
  ZODPage page;
  if (!LoadPageFile(page, DLString(std::u16string(pagePath.begin(), pagePath.end()).c_str()))) return 1;
  const DLRect extents = page.GetExtents();
  const float middle = (extents.minX + extents.maxX) / 2;
  const DLPoint area[4] = {{extents.minX, extents.minY}, {middle, extents.minY}, {middle, extents.maxY},
                           {extents.minX, extents.maxY}};
  if (BurnAreas(page, area, 4, 0, 0).refused) {
    std::fprintf(stderr, "%s: the page or the burn area has a coordinate that is not finite\n", pagePath.c_str());
    return 2;
  }
  return 0;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

void Limit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// Between fork and exec the child only calls what is safe there: everything it needs is made
// before the fork, so that cases may run from several threads at once.
[[noreturn]] void RunInChild(const HostileCase& hostileCase, const char* program, char* const* argv,
                             const char* scratchFile) {
  if (!kAddressSanitizer) Limit(RLIMIT_AS, rlim_t{1} << 30);
  Limit(RLIMIT_CPU, 60);
  const int err = open(scratchFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int out = open("/dev/null", O_WRONLY);
  dup2(err, 2);
  dup2(out, 1);
  if (hostileCase.host.empty()) _exit(BurnLeftHalf(hostileCase.arguments.front()));
  execv(program, argv);
  _exit(127);
}

}  // namespace

ChildResult RunCase(const HostileCase& hostileCase, const std::string& hostFolder, const std::string& scratchFile) {
  ChildResult result;
  const std::string program = hostFolder + "/" + hostileCase.host;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : hostileCase.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) RunInChild(hostileCase, program.c_str(), argv.data(), scratchFile.c_str());
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKilobytes = usage.ru_maxrss;
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  std::ifstream in(scratchFile);
  result.standardError.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace OXU::Hostile
