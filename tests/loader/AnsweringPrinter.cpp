// A print component for loader tests: its answer is the number its source file holds, it writes
// no document list, and it notes each source it was given in $OXU_ANSWERING_PRINTER_LOG.
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" __attribute__((visibility("default"))) int VantrellEx(const char16_t* source, char16_t* outPath, int,
                                                                  int) {
  std::string path;
  for (const char16_t* c = source; c && *c; ++c) path += static_cast<char>(*c);
  if (const char* log = std::getenv("OXU_ANSWERING_PRINTER_LOG")) std::ofstream(log, std::ios::app) << path << "\n";
  int answer = 2;
  std::ifstream(path) >> answer;
  if (outPath) outPath[0] = u'\0';
  return answer;
}
