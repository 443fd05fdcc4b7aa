// Runs a Debian tool over bytes and collects what it writes: the independent checker of our
// encoders. Tests skip when the tool is missing.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The output of `command` (a fixed command line of the test) fed with `input` on stdin.
inline std::string RunTool(const std::string& command, const std::string& input) {
  // Tests run in parallel processes: each input gets a file of its own.
  std::string inputPath = testing::TempDir() + "tool_input_XXXXXX";
  int fd = mkstemp(inputPath.data());
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream out(inputPath, std::ios::binary);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  std::string result;
  FILE* pipe = popen((command + " < '" + inputPath + "'").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.append(chunk.data(), n);
  pclose(pipe);
  std::remove(inputPath.c_str());
  return result;
}
