/*
 * Lays out the same text pages twice, as a published package and as a PDF, and counts, hashes or
 * compares what was produced. PackageLineText supplies the words to both writers, while each
 * writer computes the line positions itself, so a change of layout must be made in both.
 * Publishing, searching and hashing run in child processes, whose failure comes back as an empty
 * value or -1.
 */
#include "TextPackage.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "ProcessRun.h"

namespace benchsupport {

std::string PackageLineText(int page, int line) {
  char text[96];
  if (line % 4 == 1) {
    std::snprintf(text, sizeof text, "Holder %d of sheet %d has number %03d-%02d-%04d on file", line, page + 1,
                  100 + page % 900, 10 + line, page % 10000);
  } else {
    std::snprintf(text, sizeof text, "Line %d of sheet %d carries ordinary words only", line, page + 1);
  }
  return text;
}

namespace {

// The stream closes on return, so the file is complete before the generator opens it.
void WriteSource(const std::filesystem::path& path, int pages) {
  std::ofstream out(path);
  out << "oxt 1\n";
  for (int page = 0; page < pages; ++page) {
    out << "page \"Page " << page + 1 << "\"\n"
        << "0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
        << "0x2013 chars \"Arial\"\n0x200E f32 20\n";
    for (int line = 0; line < kPackageLinesPerPage; ++line) {
      const std::string text = PackageLineText(page, line);
      out << "0x1027 i32 " << text.size() << " text \"" << text << "\" f32 50 " << 1060 - 25 * line
          << " 0 u8 0 255 255 255 0 null\n";
    }
  }
}

// Paths are relative and sorted, so lists from two folders can be compared directly. Directories
// are left out, and an empty one goes unnoticed.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::filesystem::path PublishTextPackage(const std::string& generatePath, const std::filesystem::path& folder,
                                         int pages) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path source = folder / "source.oxt";
  WriteSource(source, pages);
  const std::filesystem::path out = folder / "package";
  const bool published = RunProcess({generatePath, source.string(), out.string()}).ok;
  // The source goes whether or not publishing worked, leaving only the generator's output in the
  // folder.
  std::filesystem::remove(source);
  return published ? out / "Index.xdl" : std::filesystem::path();
}

long CountNumberHits(const std::string& findPath, const std::filesystem::path& index) {
  // Single quotes keep the shell from interpreting the backslashes and # signs of the pattern.
  const std::string command =
      "'" + findPath + "' --porcelain --all '" + NumberPattern() + "' '" + index.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  long hits = 0;
  bool ended = false;
  char line[512];
  // Every hit is a line; the last says "result N".
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    if (std::string(line).rfind("result ", 0) == 0) {
      ended = true;
    } else {
      ++hits;
    }
  }
  // oxu-find exits with 1 when nothing was found.
  const int status = pclose(pipe);
  // A count needs both an accepted exit code and the closing result line, so output cut short
  // gives -1 and not a low number.
  const bool ran = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
  return ran && ended ? hits : -1;
}

std::string FolderDigest(const std::filesystem::path& folder) {
  // Names are taken relative to the folder and sorted bytewise, so equal copies in different
  // places get equal digests.
  const std::string command = "cd '" + folder.string() +
                              "' && find . -type f | LC_ALL=C sort | xargs -d '\\n' sha256sum | sha256sum";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::string();
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  const int status = pclose(pipe);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
  // Keeps the 64 hex digits of the SHA-256 and drops the file name column after them.
  return std::string(line, strnlen(line, 64));
}

bool SameFolderContents(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::vector<std::filesystem::path> files = FilesUnder(a);
  // Equal lists are established first, so each file read below was found in both folders.
  if (files != FilesUnder(b)) return false;
  return std::all_of(files.begin(), files.end(),
                     [&](const std::filesystem::path& file) { return Bytes(a / file) == Bytes(b / file); });
}

bool WriteTextPackagePdf(const std::string& path, int pages) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 20 * 0.72);
  for (int page = 0; page < pages; ++page) {
    for (int line = 0; line < kPackageLinesPerPage; ++line) {
      cairo_move_to(cr, 50 * 0.72, (1100 - (1060 - 25 * line)) * 0.72);
      cairo_show_text(cr, PackageLineText(page, line).c_str());
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so the status is read only afterwards.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace benchsupport
