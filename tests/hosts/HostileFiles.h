// Files an attacker would hand the hosts: page records announcing huge images, counts and
// inflated sizes, pages full of records the page keeps nothing of, a huge ellipse under a
// burn area, own-format rasters with huge sizes, an index of a million pages, and packages
// whose entries are a symbolic link, a FIFO or /dev/zero; PDF files with endless filter lists,
// images past the page budget and JBIG2 data that describes far less than it asks for; markup
// files of millions of points, a redaction script of a million steps, and a page whose extents
// are not numbers. Each maker writes into a folder and answers the path to hand over. Shared by
// the hostile-files test and its benchmark.
#pragma once

#include <string>
#include <vector>

namespace OXU::Hostile {

// How a host is expected to meet a file: the exit status and what standard error must hold
// (the message naming the file and the warning).
struct Expectation {
  int exitStatus = 0;
  std::vector<std::string> stderrHolds;
};

// One row of the table: the host program (a file name in the hosts' folder) and its
// arguments; "" as the host runs the burn pass in the test's own child instead.
struct HostileCase {
  std::string name;
  std::string host;
  std::vector<std::string> arguments;
  Expectation expected;
};

// Makes every file in `folder` (which must exist; the packages copy the fixture package of
// the fixtures folder) and answers the table.
std::vector<HostileCase> MakeHostileCases(const std::string& folder, const std::string& fixtures);
// The PDF files of the table (HostilePdfFiles.cpp), made in `folder`.
void AddHostilePdfCases(std::vector<HostileCase>& cases, const std::string& folder);
// The raster, markup and settings files of the table (HostileReaderFiles.cpp), made in `folder`.
void AddHostileReaderCases(std::vector<HostileCase>& cases, const std::string& folder, const std::string& fixtures);

// The burn pass over the page file with a burn area over its left half; 0 when it ended, 1
// when the page cannot be read, 2 when the burn was refused (with a message naming the file).
int BurnLeftHalf(const std::string& pagePath);

// How a case ended in its child process.
struct ChildResult {
  bool exited = false;  // false: ended by a signal (an abort, a crash, the time limit)
  int status = -1;      // the exit status, or the signal
  std::string standardError;
  double seconds = 0;
  long peakKilobytes = 0;
};

// Runs the case in a child process with at most 1 GB of address space (not under
// AddressSanitizer, whose shadow memory takes more) and 60 s of processor time; its standard
// error goes to `scratchFile`. Cases with a host may run from several threads at once; the
// burn pass runs in the forked copy of the caller, so only from a single-threaded one.
ChildResult RunCase(const HostileCase& hostileCase, const std::string& hostFolder, const std::string& scratchFile);

}  // namespace OXU::Hostile
