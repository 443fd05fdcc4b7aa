/*
 * Runs a program's body and turns an escaping exception into one line on standard error and the
 * failure status. The file named in that line is a single string shared by the whole process;
 * while it is empty, the line gives only the program and the reason.
 */
#include "platform/kernel/program_guard.h"

#include <cstdio>
#include <exception>
#include <ios>
#include <new>

#include "platform/kernel/program_input.h"

namespace kernel {
namespace {

std::string& FileAtWork() {
  static std::string file;
  return file;
}

void Report(const char* program, const std::string& reason) {
  const std::string& file = FileAtWork();
  if (file.empty())
    std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
  else
    Refuse(program, file, reason);
}

}  // namespace

void SetFileAtWork(const std::string& path) { FileAtWork() = path; }

int RunGuarded(const char* program, int failure, const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    Report(program, "not enough memory to read it");
  } catch (const std::ios_base::failure& error) {
    Report(program, std::string("cannot be read (") + error.what() + ")");
  } catch (const std::exception& error) {
    // The two handlers above catch types derived from std::exception, so they have to stand before
    // this one.
    Report(program, std::string("stopped: ") + error.what());
  } catch (...) {
    Report(program, "stopped by an error of the system's own kind that nothing caught");
  }
  std::fflush(stdout);
  return failure;
}

}  // namespace kernel
