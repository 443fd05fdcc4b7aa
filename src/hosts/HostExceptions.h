// A host's work run so that no exception leaves the host: memory running out (or any other
// failure thrown) ends it with a message naming the file it works on and exit status 1, after
// the warnings gathered so far. The work may change which file that is as it goes.
#pragma once

#include <cstdio>
#include <exception>
#include <new>

#include "hosts/HostWarnings.h"

template <class Work>
int RunHostCatching(const char* program, const char* const& fileName, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: %s: not enough memory\n", program, fileName);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s: %s\n", program, fileName, failure.what());
  }
  PrintHostWarnings(program);
  return 1;
}
