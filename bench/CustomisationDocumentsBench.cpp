// Reading and writing back large customisation documents with oxu-uidoc, beside xmllint doing
// the same to the same files (--noout reads, --format reads and writes), as whole processes in
// interleaved runs. Each written document must read back as the one read, or the run fails.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"

namespace {

constexpr int kPairs = 7;

// Created at the first call and shared by the sources and both sides' output; main removes it
// after the last comparison.
std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("oxu-bench-uidoc-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Deals the terms out over three kinds in turn and puts the index into each name, so no two terms
// are alike. Terms 0, 1 and 2 are Comment0, LineWidth1 with the value 1.25, and Color2.
std::filesystem::path MakeQuery(int terms) {
  const auto path = Folder() / "query.xml";
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qbe-query schema-version=\"7.1.0\" locale=\"en-US\">\n<qbe-exp>\n";
  for (int i = 0; i < terms; ++i) {
    switch (i % 3) {
      case 0: out << "<string-equal-to name=\"Comment" << i << "\" value=\"approved " << i << "\"/>\n"; break;
      case 1: out << "<float-less name=\"LineWidth" << i << "\" value=\"" << i % 97 << ".25\"/>\n"; break;
      // The unsigned product wraps at 32 bits and spreads neighbouring indices over the colours;
      // for i = 2 it is 1013904226, and the remainder gives #ff6ef39e. The stream stays in hex
      // until std::dec, without which the next term's index would be written in hex too.
      default: out << "<color-equal-to name=\"Color" << i << "\" value=\"#ff" << std::hex << (i * 2654435761u % 0xFFFFFF) << std::dec << "\"/>\n";
    }
  }
  out << "</qbe-exp>\n</qbe-query>\n";
  return path;
}

std::filesystem::path MakeAdjustment(int ids) {
  const auto path = Folder() / "adjustment.xml";
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ApplyUIAdjustment>\n";
  const char* sets[] = {"Enabled", "Disabled", "Shown", "Hidden"};
  // Each set starts at its own index and steps by four, so every id from 1 to ids lands in exactly
  // one set: Enabled gets 1, 5, 9 and so on, Disabled 2, 6, 10.
  for (int set = 0; set < 4; ++set) {
    out << "<" << sets[set] << ">\n";
    for (int i = set; i < ids; i += 4) out << "<ControlID>" << i + 1 << "</ControlID>\n";
    out << "</" << sets[set] << ">\n";
  }
  out << "</ApplyUIAdjustment>\n";
  return path;
}

// What oxu-uidoc prints of a document, without the lines naming files.
std::string Printed(const std::filesystem::path& file) {
  std::string text;
  if (FILE* pipe = popen((std::string(OXU_UIDOC_PATH) + " " + file.string()).c_str(), "r")) {
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // A marker instead of partial text, so that Compare can tell a document that was refused from
    // one that was read.
    if (pclose(pipe) != 0) return "<unreadable>";
  }
  return text;
}

bool Compare(const char* what, const std::filesystem::path& file) {
  const std::string ours = Folder() / "ours.xml", peer = Folder() / "peer.xml";
  const bench::PairedTimes read = bench::TimePairs(
      kPairs, [&] { benchsupport::RunProcess({OXU_UIDOC_PATH, file.string()}); },
      [&] { benchsupport::RunProcess({"/usr/bin/xmllint", "--noout", file.string()}); });
  // Each run writes to the same two files, and the ones left at the end are what the check below
  // reads.
  const bench::PairedTimes written = bench::TimePairs(
      kPairs, [&] { benchsupport::RunProcess({OXU_UIDOC_PATH, file.string(), "--write", ours}); },
      [&] { benchsupport::RunProcess({"/usr/bin/xmllint", "--format", file.string(), "-o", peer}); });
  std::printf("%-28s %s\n", what, bench::PairHeader("oxu-uidoc", "xmllint").c_str());
  std::printf("%-28s %s\n", "  read", bench::PairColumns(read).c_str());
  std::printf("%-28s %s\n", "  read and write back", bench::PairColumns(written).c_str());
  // All three documents are compared by what oxu-uidoc prints of them, not by their bytes, because
  // xmllint --format may lay out the same content with other white space.
  const std::string original = Printed(file);
  // The first test matters: if the source itself were refused, three equal markers would pass as
  // three equal documents.
  if (original == "<unreadable>" || Printed(ours) != original || Printed(peer) != original) {
    std::printf("FAILED: %s does not read back as the same document from both sides\n", what);
    return false;
  }
  return true;
}

}  // namespace

int main() {
  if (access("/usr/bin/xmllint", X_OK) != 0) {
    std::printf("skipped: xmllint is not installed (libxml2-utils)\n");
    // A missing peer counts as a skip, not as a failure, hence the exit status 0.
    return 0;
  }
  bool same = Compare("query of 20,000 terms", MakeQuery(20000));
  // Compare stands before "&& same" so that the second document is still run and reported when the
  // first has failed.
  same = Compare("adjustment of 50,000 ids", MakeAdjustment(50000)) && same;
  std::filesystem::remove_all(Folder());
  return same ? 0 : 1;
}
