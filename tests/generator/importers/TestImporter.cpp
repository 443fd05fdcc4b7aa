// A markup importer library for the tests: it writes a small markup XML document naming the
// file it converted, how many times it has been called since it was loaded and the permission
// bits of the output file it was given.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int calls = 0;

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

int32_t WriteMarkup(const char16_t* markupPath, const char16_t* outputPath, int pages) {
  const std::string output = Narrow(outputPath);
  struct stat status {};
  if (::stat(output.c_str(), &status) != 0) return 0;
  FILE* file = std::fopen(output.c_str(), "w");
  if (file == nullptr) return 0;
  std::fprintf(file, "<OXUMarkup calls=\"%d\" mode=\"%o\" source=\"%s\" pages=\"%d\"/>\n", ++calls,
               static_cast<unsigned>(status.st_mode & 0777), Narrow(markupPath).c_str(), pages);
  std::fclose(file);
  // Success is the low byte: a result of 0x100 would read as failure.
  return 0x201;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t ReadAdobeXFDFMarkup(const char16_t* markupPath,
                                                                             const char16_t* outputPath) {
  return WriteMarkup(markupPath, outputPath, 0);
}

struct VOPageRectangles {
  int32_t count;
  const void* rectangles;
};

extern "C" __attribute__((visibility("default"))) int32_t ReadVOMarkup(const char16_t* markupPath,
                                                                      const char16_t* outputPath, int32_t,
                                                                      const VOPageRectangles* pages) {
  return WriteMarkup(markupPath, outputPath, pages != nullptr ? pages->count : -1);
}
