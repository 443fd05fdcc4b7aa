// A 300-page package the document server publishes, opened page by page through the plug-in
// (the main file, then each page's display list with Intg_GetDLs into the viewer's folder),
// against the curl program fetching the same files from the same server in one run. Runs
// alternate; each side reports its fastest and its median run, and every file the plug-in
// placed must hold the bytes curl received.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "http/UrlEncoding.h"
#include "integration/CGenericIntegration.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

constexpr int kPages = 300;
constexpr int kPairs = 5;

using Text = OXU::CIntegration::Text;

std::string PageName(int page) { return "Page" + std::to_string(page) + ".zdl"; }

}  // namespace

int main() {
  testsupport::ScratchFolder store;
  testsupport::ScratchFolder scratch;
  testsupport::DocServer server(false, store.Native(""));
  if (server.Port() == 0) {
    std::fprintf(stderr, "bench_published_pages: the document server did not start\n");
    return 1;
  }
  // The sample's three pages, published again and again as the pages of one package.
  const std::string generated = scratch.Native("generated");
  if (!benchsupport::RunProcess({OXU_GENERATE_PATH, OXU_DEMO_SOURCE, generated}).ok) {
    std::fprintf(stderr, "bench_published_pages: the sample package could not be generated\n");
    return 1;
  }
  const std::filesystem::path published = store.path() / "published" / "C";
  std::filesystem::create_directories(published);
  std::filesystem::copy_file(generated + "/Index.xdl", published / "Index.xdl");
  for (int page = 0; page < kPages; ++page)
    std::filesystem::copy_file(generated + "/" + PageName(page % 3), published / PageName(page));

  const std::u16string url = server.Url("/dms");
  const OXU::IntegrationParameterMap params = {
      {Text(u"docid"), Text(u"plan")},        {Text(u"docversion"), Text(u"1")},
      {Text(u"compositionid"), Text(u"C")},   {Text(u"docextension"), Text(u"pdf")},
      {Text(u"isready"), Text(url)},          {Text(u"getxdl"), Text(url)},
      {Text(u"getdl"), Text(url)}};
  const std::string ours = scratch.Native("ours");
  const std::string theirs = scratch.Native("curl");
  std::filesystem::create_directories(ours);
  std::filesystem::create_directories(theirs);
  bool opened = true;
  const auto plugin = [&] {
    integration::CGenericIntegration integration;
    opened = integration.Intg_Initialize(params, nullptr, nullptr) && opened;
    Text path, extension;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    bool byteRanges = false;
    opened = integration.Intg_GetFile(Text(u"plan"), Text(u"1"), 0, path, data, size, extension, byteRanges) && opened;
    for (int page = 0; page < kPages; ++page) {
      opened = integration.Intg_GetDLs(Text(u"plan"), Text(u"1"), {Text(http::FromUtf8(PageName(page)))},
                                       Text(http::FromUtf8(ours))) &&
               opened;
    }
  };
  std::vector<std::string> curl = {"/usr/bin/curl", "-s", "--noproxy", "*", "-o", theirs + "/Index.xdl",
                                   server.Base() + "/dms?oxumethod=getxdl&compositionid=C&pagenum=0"};
  for (int page = 0; page < kPages; ++page) {
    curl.insert(curl.end(), {"-o", theirs + "/" + PageName(page),
                             server.Base() + "/dms?oxumethod=getdl&compositionid=C&dlname=" + PageName(page)});
  }
  bool fetched = true;
  const bench::PairedTimes times =
      bench::TimePairs(kPairs, plugin, [&] { fetched = benchsupport::RunProcess(curl).ok && fetched; });

  int differing = 0;
  for (int page = 0; page < kPages; ++page) {
    const std::string placed = testsupport::ReadBytes(ours + "/" + PageName(page));
    if (placed.empty() || placed != testsupport::ReadBytes(theirs + "/" + PageName(page))) ++differing;
  }
  if (!opened || !fetched || differing != 0) {
    std::fprintf(stderr, "bench_published_pages: %d of %d pages differ from what curl received%s%s\n", differing,
                 kPages, opened ? "" : " (the plug-in failed)", fetched ? "" : " (curl failed)");
    return 1;
  }
  std::printf("A %d-page published package page by page, %d interleaved runs, the same bytes:\n", kPages, kPairs);
  std::printf("%s\n%s\n%s\n", bench::PairHeader("plug-in", "curl").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(times).c_str());
  return 0;
}
