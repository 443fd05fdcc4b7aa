// The printers of the CUPS server as the spooler layer describes them: names, where the server
// reaches them, their papers, paper sources and resolutions, and the defaults of each. Every
// conversation with the server goes through one connection whose waits are bounded, so a
// stopped or stuck server fails the call instead of holding it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/print/Libcups.h"
#include "platform/wintypes.h"

namespace oxu::print {

struct Paper {
  std::u16string name;  // as printers are usually asked for it ("Letter", "A4")
  std::string keyword;  // the server's media name
  SHORT id = 0;
  // Hundredths of a millimetre; the margins are what the printer cannot reach.
  int width = 0;
  int length = 0;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct PaperSource {
  std::u16string name;
  std::string keyword;
  SHORT id = 0;
};

struct Resolution {
  int x = 0;
  int y = 0;
};

struct PrinterSummary {
  std::u16string name;
  std::u16string port;    // the device URI without credentials
  std::u16string driver;  // make and model
  bool isDefault = false;
};

struct PrinterModel {
  PrinterSummary summary;
  std::vector<Paper> papers;
  std::vector<PaperSource> sources;
  std::vector<Resolution> resolutions;
  size_t defaultPaper = 0;
  int defaultSource = -1;  // an index of sources, or -1 without sources
  Resolution defaultResolution{300, 300};
  bool colour = false;
  bool colourByDefault = false;
};

// One connection to the server with the destinations it lists; nothing when there is no
// library or server.
class CupsSession {
 public:
  CupsSession();
  ~CupsSession();
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  bool IsOpen() const { return http_ != nullptr; }
  const Libcups& Calls() const { return *cups_; }
  http_t* Http() const { return http_; }
  std::vector<PrinterSummary> List() const;
  // The destination of that name (compared as the server does, ignoring case), or null.
  cups_dest_t* Find(std::u16string_view name) const;
  PrinterModel Describe(cups_dest_t* dest) const;

 private:
  PrinterSummary Summarise(cups_dest_t* dest) const;

  const Libcups* cups_ = nullptr;
  http_t* http_ = nullptr;
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
};

std::vector<PrinterSummary> ListPrinters();
std::optional<PrinterModel> DescribePrinter(std::u16string_view name);

}  // namespace oxu::print
