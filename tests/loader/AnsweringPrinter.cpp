// A print component for loader tests: its answer is the number its source file holds, and it
// writes no document list.
#include <fstream>

extern "C" __attribute__((visibility("default"))) int VantrellEx(const char16_t* source, char16_t* outPath, int,
                                                                  int) {
  std::string path;
  for (const char16_t* c = source; c && *c; ++c) path += static_cast<char>(*c);
  int answer = 2;
  std::ifstream(path) >> answer;
  if (outPath) outPath[0] = u'\0';
  return answer;
}
