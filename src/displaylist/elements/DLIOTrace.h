// The optional trace file of a record stream: opened for a checkpoint interval of 1, it logs
// every checkpoint so that a damaged file can be located record by record.
#pragma once

#include <cstdio>

namespace OXU {

class DLIOTrace {
 public:
  DLIOTrace() = default;
  ~DLIOTrace();
  DLIOTrace(const DLIOTrace&) = delete;
  DLIOTrace& operator=(const DLIOTrace&) = delete;

  // A new temporary ".log" file headed by the given line.
  void Open(const char* heading);
  bool IsOpen() const { return file_ != nullptr; }
  void Print(const char* format, int a);
  void Print(const char* format, int a, int b);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace OXU
