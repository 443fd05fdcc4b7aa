/*
 * Asks the CUPS server for its printers and turns the answers into the plain structures of the
 * header. A session connects and fetches the destinations in its constructor, looks names up in
 * that one array and frees it at its end, so a destination found is good only while its session
 * lives. The free functions at the end open a session per call and return copies that outlive it.
 * The helpers above turn server keywords, units and URIs into the numbers and texts of the Windows
 * printing calls.
 */
#include "platform/print/CupsPrinters.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "platform/kernel/utf16_path.h"
#include "platform/print/Spooler.h"

namespace oxu::print {
namespace {

// How long the server may take to accept a connection, and to answer once connected.
constexpr int kConnectMilliseconds = 5000;
constexpr double kAnswerSeconds = 15.0;

// The paper numbers printers have always been asked for by; other papers are numbered from
// DMPAPER_USER in the printer's order.
struct KnownPaper {
  // Compared exactly, case included, with the name that Describe gives a paper.
  const char* name;
  SHORT id;
};
constexpr KnownPaper kKnownPapers[] = {
    {"Letter", DMPAPER_LETTER}, {"LetterSmall", 2}, {"Tabloid", 3}, {"Ledger", 4},   {"Legal", DMPAPER_LEGAL},
    {"Statement", 6},           {"Executive", 7},   {"A3", DMPAPER_A3}, {"A4", DMPAPER_A4}, {"A4Small", 10},
    {"A5", DMPAPER_A5},         {"B4", 12},         {"B5", 13},    {"Folio", 14},    {"Quarto", 15},
    {"10x14", 16},              {"11x17", 17},      {"Note", 18},  {"Env9", 19},     {"Env10", 20},
    {"Env11", 21},              {"Env12", 22},      {"Env14", 23}, {"EnvDL", 27},    {"EnvC5", 28},
    {"EnvC3", 29},              {"EnvC4", 30},      {"EnvC6", 31}, {"EnvMonarch", 37}, {"A6", 70},
};

struct KnownSource {
  const char* keyword;
  SHORT id;
};
constexpr KnownSource kKnownSources[] = {
    {"main", 1}, {"top", 1}, {"bottom", 2}, {"middle", 3}, {"manual", 4}, {"envelope", 5}, {"auto", DMBIN_AUTO},
    {"large-capacity", 11},
};

using kernel::FromUtf8;
using kernel::ToUtf8;

std::u16string Wide(const char* text) { return text ? FromUtf8(text) : std::u16string(); }

// A URI as the printer's port: whatever names a user or a password before the host is left out.
std::u16string WithoutCredentials(const char* uri) {
  if (uri == nullptr) return {};
  std::string text = uri;
  const size_t scheme = text.find("://");
  if (scheme != std::string::npos) {
    const size_t hostStart = scheme + 3;
    const size_t pathStart = text.find('/', hostStart);
    const size_t at = text.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at != std::string::npos && at >= hostStart) text.erase(hostStart, at + 1 - hostStart);
  }
  return FromUtf8(text);
}

SHORT PaperId(const std::string& name, size_t index) {
  for (const KnownPaper& known : kKnownPapers)
    if (name == known.name) return known.id;
  // An unknown paper at index 5 gets DMPAPER_USER + 5. The index is capped so that the sum never
  // passes 0x7FFF, the largest SHORT.
  return static_cast<SHORT>(DMPAPER_USER + std::min<size_t>(index, 0x7FFF - DMPAPER_USER));
}

SHORT SourceId(const std::string& keyword, size_t index) {
  for (const KnownSource& known : kKnownSources)
    if (keyword == known.keyword) return known.id;
  // Numbered as unknown papers are, from the source's place in the printer's list.
  return static_cast<SHORT>(DMPAPER_USER + std::min<size_t>(index, 0x7FFF - DMPAPER_USER));
}

Resolution ResolutionAt(const Libcups& cups, ipp_attribute_t* attribute, int index) {
  int y = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  int x = cups.ippGetResolution(attribute, index, &y, &units);
  // Callers work in dots per inch: 118 per centimetre is 299.72, which rounds to 300.
  if (units == IPP_RES_PER_CM) {
    x = static_cast<int>(x * 2.54 + 0.5);
    y = static_cast<int>(y * 2.54 + 0.5);
  }
  return Resolution{x, y};
}

}  // namespace

// Each step needs the one before it. On an early return dests_ stays null and count_ 0, so List
// gives nothing and Find gives null without a check by the caller.
CupsSession::CupsSession() : cups_(Cups()) {
  if (cups_ == nullptr) return;
  // The server is looked up again each time (CUPS_SERVER, then the client configuration), so a
  // process follows where it is pointed instead of keeping the first answer.
  cups_->cupsSetServer(nullptr);
  http_ = cups_->httpConnect2(cups_->cupsServer(), cups_->ippPort(), nullptr, AF_UNSPEC, cups_->cupsEncryption(), 1,
                              kConnectMilliseconds, nullptr);
  if (http_ == nullptr) return;
  // Without a callback a wait that runs out ends the request with an error.
  cups_->httpSetTimeout(http_, kAnswerSeconds, nullptr, nullptr);
  count_ = cups_->cupsGetDests2(http_, &dests_);
}

CupsSession::~CupsSession() {
  // When cups_ is null, so are both pointers, and neither call is reached.
  if (dests_ != nullptr) cups_->cupsFreeDests(count_, dests_);
  if (http_ != nullptr) cups_->httpClose(http_);
}

PrinterSummary CupsSession::Summarise(cups_dest_t* dest) const {
  PrinterSummary summary;
  summary.name = Wide(dest->name);
  summary.port = WithoutCredentials(cups_->cupsGetOption("device-uri", dest->num_options, dest->options));
  summary.driver = Wide(cups_->cupsGetOption("printer-make-and-model", dest->num_options, dest->options));
  summary.isDefault = dest->is_default != 0;
  return summary;
}

std::vector<PrinterSummary> CupsSession::List() const {
  std::vector<PrinterSummary> printers;
  // An entry with an instance is a saved set of options for a printer that has its own entry, so
  // skipping it names each queue once.
  for (int i = 0; i < count_; ++i)
    if (dests_[i].instance == nullptr) printers.push_back(Summarise(&dests_[i]));
  return printers;
}

cups_dest_t* CupsSession::Find(std::u16string_view name) const {
  if (dests_ == nullptr || name.empty()) return nullptr;
  // The result points into dests_: it is not to be freed, and it ends with the session.
  return cups_->cupsGetDest(ToUtf8(name).c_str(), nullptr, count_, dests_);
}

// The destination must come from this session. When the server gives no details, the model holds
// the summary and its initial values: no papers, no sources, 300 by 300.
PrinterModel CupsSession::Describe(cups_dest_t* dest) const {
  PrinterModel model;
  model.summary = Summarise(dest);
  cups_dinfo_t* info = cups_->cupsCopyDestInfo(http_, dest);
  if (info == nullptr) return model;

  // The printer's own default paper (media-default); the library's default media answer
  // prefers what it thinks is loaded.
  std::string fallback;
  if (ipp_attribute_t* media = cups_->cupsFindDestDefault(http_, dest, info, "media"))
    if (const char* keyword = cups_->ippGetString(media, 0, nullptr)) fallback = keyword;
  const int media = cups_->cupsGetDestMediaCount(http_, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < media; ++i) {
    cups_size_t size{};
    if (!cups_->cupsGetDestMediaByIndex(http_, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)) continue;
    // The server names variants of a paper (borderless ones) apart; the paper is named by its
    // size, as the standard media of that size, and offered once.
    pwg_media_t* known = cups_->pwgMediaForSize(size.width, size.length);
    // A borderless Letter of 21590 by 27940 resolves to the same standard keyword as the plain
    // one, so whichever comes second is dropped below and the first one's margins stand. A size
    // without a standard entry keeps the server's own name.
    const std::string keyword = known != nullptr && known->pwg != nullptr ? known->pwg : size.media;
    const std::string name = known != nullptr && known->ppd != nullptr ? known->ppd : keyword;
    if (std::any_of(model.papers.begin(), model.papers.end(), [&](const Paper& p) { return p.keyword == keyword; }))
      continue;
    Paper paper{FromUtf8(name), keyword,    PaperId(name, model.papers.size()), size.width, size.length,
                size.left,      size.right, size.top,                           size.bottom};
    // Taken before the push, the size is the index this paper is about to get. If no keyword
    // matches, the default stays the first paper.
    if (keyword == fallback) model.defaultPaper = model.papers.size();
    model.papers.push_back(std::move(paper));
  }

  if (ipp_attribute_t* sources = cups_->cupsFindDestSupported(http_, dest, info, "media-source")) {
    // Points into the answer held by info, so it must not be used after cupsFreeDestInfo.
    const char* chosen = nullptr;
    if (ipp_attribute_t* fallbackSource = cups_->cupsFindDestDefault(http_, dest, info, "media-source"))
      chosen = cups_->ippGetString(fallbackSource, 0, nullptr);
    for (int i = 0; i < cups_->ippGetCount(sources); ++i) {
      const char* keyword = cups_->ippGetString(sources, i, nullptr);
      if (keyword == nullptr) continue;
      if (chosen != nullptr && std::strcmp(keyword, chosen) == 0) model.defaultSource = static_cast<int>(model.sources.size());
      model.sources.push_back(PaperSource{FromUtf8(keyword), keyword, SourceId(keyword, model.sources.size())});
    }
    // With sources but no default among them the first one stands in, so -1 is left only for a
    // printer without sources.
    if (model.defaultSource < 0 && !model.sources.empty()) model.defaultSource = 0;
  }

  if (ipp_attribute_t* resolutions = cups_->cupsFindDestSupported(http_, dest, info, "printer-resolution"))
    for (int i = 0; i < cups_->ippGetCount(resolutions); ++i) {
      const Resolution r = ResolutionAt(*cups_, resolutions, i);
      if (r.x > 0 && r.y > 0) model.resolutions.push_back(r);
    }
  // A default that is reported but not positive leaves 300 by 300; the first supported resolution
  // is taken only when no default is reported.
  if (ipp_attribute_t* chosen = cups_->cupsFindDestDefault(http_, dest, info, "printer-resolution")) {
    const Resolution r = ResolutionAt(*cups_, chosen, 0);
    if (r.x > 0 && r.y > 0) model.defaultResolution = r;
  } else if (!model.resolutions.empty()) {
    model.defaultResolution = model.resolutions.front();
  }
  // Keeps the list from being empty, so a caller who asks for resolutions gets at least the
  // default.
  if (model.resolutions.empty()) model.resolutions.push_back(model.defaultResolution);

  if (ipp_attribute_t* modes = cups_->cupsFindDestSupported(http_, dest, info, "print-color-mode"))
    for (int i = 0; i < cups_->ippGetCount(modes); ++i) {
      const char* mode = cups_->ippGetString(modes, i, nullptr);
      if (mode != nullptr && std::strcmp(mode, "color") == 0) model.colour = true;
    }
  if (ipp_attribute_t* mode = cups_->cupsFindDestDefault(http_, dest, info, "print-color-mode")) {
    const char* value = cups_->ippGetString(mode, 0, nullptr);
    // Colour by default needs both the support found above and a default of exactly "color"; any
    // other mode, "auto" included, counts as not colour.
    model.colourByDefault = model.colour && value != nullptr && std::strcmp(value, "color") == 0;
  }
  // Everything kept in the model was copied, so nothing in it refers to info from here on.
  cups_->cupsFreeDestInfo(info);
  return model;
}

std::vector<PrinterSummary> ListPrinters() {
  CupsSession session;
  return session.IsOpen() ? session.List() : std::vector<PrinterSummary>{};
}

std::optional<PrinterModel> DescribePrinter(std::u16string_view name) {
  CupsSession session;
  // A session that did not open finds nothing, so a missing server and an unknown name both end as
  // nullopt.
  cups_dest_t* dest = session.Find(name);
  if (dest == nullptr) return std::nullopt;
  return session.Describe(dest);
}

}  // namespace oxu::print
