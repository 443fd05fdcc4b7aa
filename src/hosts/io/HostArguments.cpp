#include "hosts/io/HostArguments.h"

#include <cstring>
#include <deque>
#include <string>

namespace hostio {

void EndOptionsAtDoubleDash(int& argc, char** argv) {
  // A deque keeps the texts where they are as more are added.
  static std::deque<std::string> rewritten;
  int end = 1;
  while (end < argc && std::strcmp(argv[end], "--") != 0) ++end;
  if (end >= argc) return;
  for (int i = end; i + 1 < argc; ++i) argv[i] = argv[i + 1];
  argv[--argc] = nullptr;
  for (int i = end; i < argc; ++i) {
    if (argv[i][0] != '-' || argv[i][1] == '\0') continue;
    argv[i] = rewritten.emplace_back(std::string("./") + argv[i]).data();
  }
}

}  // namespace hostio
