// oxu-find [--all] [--case] [--porcelain] [--explain] QUERY FILE...
// Searches documents with a query of the search language. The files are text files, one page
// each (UTF-8, or UTF-16 with a byte-order mark or, as the generator's page texts, little-endian
// without one), or one package index (".xdl"). Without --all the first hit from the start of the
// document is found, as the viewer's first "find next" does; with --all every hit. Each hit is
// printed as "page P, characters S-E: TEXT" (page and characters counted from 1, the end
// inclusive); when nothing is found, "no match for QUERY in FILE" goes to standard error. With
// --porcelain, for scripts, each hit record is printed as "page start end first colour text"
// (page and characters counted from 0, the end inclusive, the colour as #RRGGBB), then
// "result N" with the search's result code (1 nothing found, 3 hits found). --case makes the
// search case-sensitive. --explain prints what the query compiles to (its options, expressions,
// context expressions and flags) and searches nothing; it needs no file.
// Exit codes: 0 hits found (or explained), 1 no hit, 2 bad arguments or unreadable files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/DLString.h"
#include "foundation/KeptHeap.h"
#include "foundation/LargeBuffer.h"
#include "foundation/PageBytes.h"
#include "hosts/HostWarnings.h"
#include "hosts/find/PageTextEncoding.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/SourceCheck.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineSearch.h"

namespace {

constexpr const char* kProgram = "oxu-find";

constexpr const char* kUsage =
    "usage: oxu-find [--all] [--case] [--porcelain] [--explain] QUERY FILE...\n"
    "  prints each hit as \"page P, characters S-E: TEXT\" (counted from 1);\n"
    "  --porcelain as \"PAGE START END FIRST #RRGGBB TEXT\" (counted from 0), then \"result N\"\n"
    "exit status: 0 hits found (or explained), 1 no hit, 2 usage or a file unreadable\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

OXU::DLString FromUtf8(const std::string& text) {
  OXU::DLString out;
  out.AppendMultiByte(text.data(), static_cast<int>(text.size()), OXU::DLString::EncUTF8);
  return out;
}

std::string ToUtf8(const std::u16string& text) {
  OXU::DLString copy(text.data(), static_cast<int>(text.size()));
  return copy.ToMultiByte(false, OXU::DLString::EncUTF8, false);
}

// Hit records written as UTF-8 lines, in a person's form or the porcelain one, each page's as soon as the search hands them over,
// straight into the output: a record costs no allocation, and a hit's text is converted only
// when it is not ASCII. Line breaks and tabs in a hit's text are written as \n, \r and \t, so
// that each record stays on its line. The lines are held until the search ends, so that a
// search the engine gives up on prints no hit, up to 2 MiB of them: beyond that they
// are written as the buffer fills, and the memory stays the same however many hits there are.
class HitPrinter : public OXU::IHitSink {
 public:
  explicit HitPrinter(bool porcelain) : porcelain_(porcelain) {}

  void TakeHits(const OXU::PageHits& hits) override {
    if (hits.ascii) PrintAll<char>(hits);
    else PrintAll<char16_t>(hits);
  }

  template <typename Unit>
  void Print(const OXU::HitRecord& hit, std::basic_string_view<Unit> text) {
    // A hit's text ends at a NUL character, as C text does.
    size_t end = 0;
    bool ascii = true;
    for (; end < text.size() && text[end] != 0; ++end)
      ascii = ascii && static_cast<std::make_unsigned_t<Unit>>(text[end]) < 0x80;
    if (!ascii) {
      escaped_.clear();
      for (size_t i = 0; i < end; ++i) AppendEscaped(escaped_, static_cast<char16_t>(text[i]));
      const std::string converted = ToUtf8(escaped_);
      char* out = PrintPrefix(hit, Room(kMostNumbers + converted.size() + 1));
      out = std::copy(converted.begin(), converted.end(), out);
      *out++ = '\n';
      size_ = static_cast<size_t>(out - held_.Data());
      return;
    }
    char* out = PrintPrefix(hit, Room(kMostNumbers + 2 * end + 1));
    for (size_t i = 0; i < end; ++i) {
      const char c = static_cast<char>(text[i]);
      const char escape = c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : 0;
      if (escape != 0) *out++ = '\\';
      *out++ = escape != 0 ? escape : c;
    }
    *out++ = '\n';
    size_ = static_cast<size_t>(out - held_.Data());
  }

  // Writes the lines held.
  void Flush() {
    std::fwrite(held_.Data(), 1, size_, stdout);
    size_ = 0;
  }

  // Forgets the lines held: the search failed.
  void Discard() { size_ = 0; }

 private:
  // The texts of the records this far ahead are asked for while a record is printed: the page
  // was searched on another core, and each text is otherwise a wait on memory of its own.
  static constexpr size_t kTextsAhead = 16;

  template <typename Unit>
  void PrintAll(const OXU::PageHits& hits) {
    const size_t count = hits.records.size();
    for (size_t i = 0; i < std::min(count, kTextsAhead); ++i)
      __builtin_prefetch(hits.TextOf<Unit>(hits.records[i]).data());
    for (size_t i = 0; i < count; ++i) {
      if (i + kTextsAhead < count) __builtin_prefetch(hits.TextOf<Unit>(hits.records[i + kTextsAhead]).data());
      Print(hits.records[i], hits.TextOf<Unit>(hits.records[i]));
    }
  }

  // "page start end first #RRGGBB ": four numbers of at most 11 characters and their spaces;
  // "page P, characters S-E: " is shorter.
  static constexpr size_t kMostNumbers = 4 * 12 + 8;
  static constexpr size_t kHeld = size_t{2} << 20;
  static constexpr char kHexDigits[] = "0123456789ABCDEF";

  static void AppendEscaped(std::u16string& out, char16_t c) {
    if (c == u'\n') out += u"\\n";
    else if (c == u'\r') out += u"\\r";
    else if (c == u'\t') out += u"\\t";
    else out += c;
  }

  // Where n more bytes go, the lines held written first when they would not fit.
  char* Room(size_t n) {
    if (size_ + n > kHeld) Flush();
    return held_.Grow(size_ + n) + size_;
  }

  char* PrintPrefix(const OXU::HitRecord& hit, char* out) const {
    if (!porcelain_) {
      out = Append(out, "page ");
      out = std::to_chars(out, out + 11, int64_t{hit.page} + 1).ptr;
      out = Append(out, ", characters ");
      out = std::to_chars(out, out + 11, int64_t{hit.start} + 1).ptr;
      *out++ = '-';
      out = std::to_chars(out, out + 11, int64_t{hit.end} + 1).ptr;
      return Append(out, ": ");
    }
    for (const int number : {int{hit.page}, int{hit.start}, int{hit.end}, int{hit.first}}) {
      out = std::to_chars(out, out + 11, number).ptr;
      *out++ = ' ';
    }
    *out++ = '#';
    for (const unsigned char channel : {hit.colour.red, hit.colour.green, hit.colour.blue}) {
      *out++ = kHexDigits[channel >> 4];
      *out++ = kHexDigits[channel & 15];
    }
    *out++ = ' ';
    return out;
  }

  template <size_t N>
  static char* Append(char* out, const char (&text)[N]) {
    return std::copy(text, text + N - 1, out);
  }

  const bool porcelain_;
  OXU::LargeBuffer held_;
  size_t size_ = 0;
  std::u16string escaped_;
};

std::string Colour(OXU::DLColor colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

// The files searched, as "no match ... in" names them.
std::string Joined(const std::vector<std::string>& files) {
  std::string joined;
  for (const std::string& file : files) joined += (joined.empty() ? "" : ", ") + file;
  return joined;
}

bool EndsWithXdl(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".xdl";
}

// Text files as the pages of a document, read when the search comes to them. The document
// holds a few pages' texts at a time, so searching many large files costs the memory of a few;
// finding all reads the files' bytes on several threads at once. A large UTF-8 file is mapped
// rather than read: its bytes are searched where the system keeps them, with no copy and no
// fresh memory; smaller files, and UTF-16 ones, are read into the reader's own buffer.
class TextFilePages : public OXU::ITextIndexSource {
 public:
  static constexpr size_t kPagesHeld = 4;
  // Files from this size on are mapped. A read copies the file into a buffer, and a buffer is
  // fresh memory the system clears before the first byte lands in it: for files of a megabyte,
  // clearing the buffers of every page being searched or waiting cost more than the search
  // itself, and more than the mappings hold up the other threads (an unmapping stops every core
  // running one of them). Below this size the copy is small and its buffer reused warm. The
  // buffers that reading fills stay this small at most, one or two a thread.
  static constexpr size_t kMappedSize = size_t{128} << 10;

  explicit TextFilePages(const std::vector<std::string>& files) : files_(files) {}

  bool ProvidePageText(int page, OXU::DLString& text) override {
    if (!ReadPageUtf8(page, bytes_)) return false;
    const std::string_view view = bytes_.View();
    text.AppendMultiByte(view.data(), static_cast<int>(view.size()), OXU::DLString::EncUTF8);
    if (!bytes_.Spoiled()) return true;
    ReportSpoiledPage(page);
    text.DeleteRight(text.GetLength());
    return false;
  }

  bool ReadsUtf8Pages() const override { return true; }

  bool ReadPageUtf8(int page, OXU::PageBytes& bytes) override {
    const std::string& path = files_[static_cast<size_t>(page)];
    if (!ReadFile(path, bytes)) {
      std::fprintf(stderr, "%s: %s: cannot read the file\n", kProgram, path.c_str());
      return false;
    }
    return true;
  }

  void ReportSpoiledPage(int page) override {
    std::fprintf(stderr, "%s: %s: the file was cut short while it was searched; its hits are left out\n", kProgram,
                 files_[static_cast<size_t>(page)].c_str());
  }

 private:
  static bool ReadFile(const std::string& path, OXU::PageBytes& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    const size_t size = stated ? static_cast<size_t>(info.st_size) : 0;
    bool read = false;
    if (size >= kMappedSize && bytes.MapFile(fd, size)) {
      read = TakeMapped(bytes);
    } else {
      size_t length = 0;
      read = ReadWhole(fd, size, bytes.Own(), length);
      if (read) {
        PageTextToUtf8(bytes.Own(), length);
        bytes.TakeOwn(length);
      }
    }
    ::close(fd);
    return read;
  }

  // UTF-8 stays where it is mapped; UTF-16 is converted into the own buffer.
  static bool TakeMapped(OXU::PageBytes& bytes) {
    const std::string_view mapped = bytes.View();
    size_t skip = 0;
    if (IsUtf8PageText(mapped.data(), mapped.size(), skip)) {
      bytes.Skip(skip);
      return true;
    }
    size_t length = mapped.size();
    std::copy(mapped.begin(), mapped.end(), bytes.Own().Grow(length + 1));
    if (bytes.Spoiled()) return false;
    PageTextToUtf8(bytes.Own(), length);
    bytes.TakeOwn(length);
    return true;
  }

  // The whole file into the buffer: no stream buffer copies it on the way. The size the file
  // states is where reading starts; a pipe states none and is read to its end.
  static bool ReadWhole(int fd, size_t stated, OXU::LargeBuffer& buffer, size_t& length) {
    // One byte more than stated, to see the end of the file in the same pass.
    buffer.Grow(stated > 0 ? stated + 1 : size_t{1} << 16);
    length = 0;
    for (;;) {
      if (length == buffer.Capacity()) buffer.Grow(2 * length);
      const ssize_t n = ::read(fd, buffer.Data() + length, buffer.Capacity() - length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n == 0;
      length += static_cast<size_t>(n);
    }
  }

  const std::vector<std::string>& files_;
  OXU::PageBytes bytes_;
};

// The files as a document: a package, or text files as its pages (flowing text).
bool OpenDocument(const std::vector<std::string>& files, OXU::ZODElaborateDocument& document, TextFilePages& pages) {
  if (files.size() == 1 && EndsWithXdl(files[0])) {
    const std::string problem = hostio::IndexProblem(files[0]);
    if (!problem.empty()) {
      kernel::Refuse(kProgram, files[0], problem);
      return false;
    }
    if (document.OpenSourceFile(FromUtf8(files[0]), u"xdl")) return true;
    kernel::Refuse(kProgram, files[0], hostio::DamagedOrRefused("a package index"));
    PrintHostWarnings(kProgram);
    return false;
  }
  document.SetForceDocViewBehavior(true);
  for (size_t page = 0; page < files.size(); ++page) {
    if (!kernel::CheckInput(kProgram, files[page])) return false;
    if (EndsWithXdl(files[page])) {
      kernel::Refuse(kProgram, files[page], "a package index is searched alone");
      return false;
    }
    if (!IsPageTextFile(files[page])) {
      kernel::Refuse(kProgram, files[page],
                     "is not a text file (the pages searched are UTF-8 or UTF-16 text, or one package index)");
      return false;
    }
    document.CreatePage(FromUtf8(files[page]), OXU::DLString(), static_cast<int>(page));
  }
  OXU::ZODTextIndex& index = document.GetTextSearchDocument()->GetTextIndex();
  index.SetPageCount(static_cast<int>(files.size()));
  index.SetSource(&pages);
  index.SetProvidedPagesHeld(TextFilePages::kPagesHeld);
  return true;
}

void PrintExplanation(const std::vector<OXU::ExpressionSearch>& searches, const OXU::SearchOptions& options) {
  std::printf("options: whole-word=%d match-case=%d span-pieces=%d from-current=%d forward=%d sub-expression=%d "
              "colour=%s colour-set=%d\n",
              options.wholeWord, options.matchCase, options.spanPieces, options.fromCurrent, options.forward,
              options.subExpression, Colour(options.colour).c_str(), options.colourSet);
  for (size_t i = 0; i < options.colours.colours.size(); ++i)
    std::printf("colour %zu: %s%s\n", i, Colour(options.colours.colours[i]).c_str(),
                options.colours.explicitlySet[i] ? " (set)" : "");
  for (const OXU::SubExpressionEntry& entry : options.subExpressions.entries)
    std::printf("macro: %s=%s\n", ToUtf8(entry.name).c_str(), ToUtf8(entry.value).c_str());
  for (const OXU::ExpressionSearch& search : searches) {
    std::printf("search: match-case=%d single-line=%d context-hits=%d sub-expression=%d span-pieces=%d "
                "colour=%s\n",
                search.matchCase, search.singleLine, search.contextHits, search.subExpression, search.spanPieces,
                Colour(search.colour).c_str());
    for (size_t i = 0; i < search.expressions.size(); ++i) {
      std::printf("expression: %s\n", ToUtf8(search.expressions[i]).c_str());
      if (i < search.contextExpressions.size() && !search.contextExpressions[i].empty())
        std::printf("context: %s\n", ToUtf8(search.contextExpressions[i]).c_str());
    }
    for (size_t i = 0; i < search.colours.size(); ++i)
      std::printf("expression colour %zu: %s\n", i, Colour(search.colours[i]).c_str());
  }
}

int Run(int argc, char** argv) {
  OXU::SearchOptions options;
  bool explain = false;
  bool porcelain = false;
  std::string query;
  bool haveQuery = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--all") options.findAll = true;
    else if (arg == "--case") options.matchCase = true;
    else if (arg == "--explain") explain = true;
    else if (arg == "--porcelain") porcelain = true;
    else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) return Usage();
    else if (!haveQuery) {
      query = arg;
      haveQuery = true;
    } else {
      files.push_back(arg);
    }
  }
  if (!haveQuery || (files.empty() && !explain)) return Usage();

  OXU::CRedlineableDisplayListApp app;
  app.Attach(nullptr, true);
  OXU::MacroTable macros;
  for (const OXU::DLString& file : app.GetSearchMacros()) macros.LoadMacroFile(file);

  // Freed page texts are kept for the next ones rather than given back to the system.
  OXU::KeepFreedHeap(32 << 20, 256 << 20);
  OXU::ZODElaborateDocument document;
  TextFilePages pages(files);
  if (!files.empty() && !OpenDocument(files, document, pages)) return 2;
  OXU::HeadlessSearchHost host(files.empty() ? nullptr : &document);
  OXU::ZODRedlineSearch search({&app, &macros, &host});

  const OXU::DLString text = FromUtf8(query);
  const std::u16string_view queryText(text.GetData(), static_cast<size_t>(text.GetLength()));
  std::vector<OXU::HitRecord> results;
  if (explain) {
    // The options block as the query reads it; the search below parses it again for itself.
    OXU::SearchOptions parsed = options;
    OXU::SearchPalette palette(&app);
    parsed.colour = palette.DefaultColour(parsed.findAll);
    const OXU::QueryParts parts = OXU::SplitQuery(queryText);
    if (parts.hasOptions) OXU::ParseSearchOptions(parts.options, parsed, palette);
    std::vector<OXU::ExpressionSearch> searches;
    search.SetExplainSink(&searches);
    const int result = search.FindAndRedact(queryText, options, results);
    PrintExplanation(searches, parsed);
    std::printf("result %d\n", result);
    PrintHostWarnings(kProgram);
    return 0;
  }

  // Every hit is printed as the search hands it over; a first hit comes back in the results.
  HitPrinter printer(porcelain);
  if (options.findAll) search.SetHitSink(&printer);
  const int result = search.FindAndRedact(queryText, options, results);
  OXU::ZODTextIndex& index = document.GetTextSearchDocument()->GetTextIndex();
  OXU::DLString hitText;
  for (const OXU::HitRecord& hit : results) {
    hitText.DeleteRight(hitText.GetLength());
    index.GetText(hit.page, hit.start, hit.end + 1, hitText);
    printer.Print(hit, std::u16string_view(hitText.GetData(), static_cast<size_t>(hitText.GetLength())));
  }
  if (result == OXU::kSearchFound) printer.Flush();
  else printer.Discard();
  if (porcelain) std::printf("result %d\n", result);
  else if (result != OXU::kSearchFound) std::fprintf(stderr, "no match for %s in %s\n", query.c_str(), Joined(files).c_str());
  PrintHostWarnings(kProgram);
  return result == OXU::kSearchFound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 2, [&] { return Run(argc, argv); });
}
