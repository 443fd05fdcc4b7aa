// Reading a large real document (the freedesktop MIME database, 2.4 MB, larger than the reader's
// 1,000,000-byte window) into a tree and freeing it, then writing the tree back as indented UTF-8,
// each beside libxml2 doing the same in the same process, as interleaved pairs.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"

namespace {

const std::string kSource = "/usr/share/mime/packages/freedesktop.org.xml";

// The database's root element alone (our reader takes no DTD), made once by xmllint.
std::string MakeDocument() {
  const std::string out = (std::filesystem::temp_directory_path() / "bench_mime.xml").string();
  const std::string command = "{ printf '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\\n'; "
                              "xmllint --xpath '/*' " + kSource + "; } > " + out;
  return std::system(command.c_str()) == 0 ? out : std::string();
}

std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace

int main() {
  const std::string document = MakeDocument();
  if (document.empty()) {
    std::printf("needs xmllint and shared-mime-info\n");
    return 1;
  }
  OXU::System::FileIOStandard io;
  const std::u16string path = Wide(document);
  const OXU::CXMLFileAccess access{&io, false, true};
  xmlInitParser();
  bench::KeepFreesWithTheirSide();
  const bench::PairedTimes read = bench::TimePairs(
      15,
      [&] {
        OXU::CXMLTree tree;
        if (!tree.ReadFile(path.c_str(), access)) std::printf("our reader failed\n");
      },
      [&] {
        xmlDocPtr tree = xmlReadFile(document.c_str(), nullptr, XML_PARSE_NONET);
        if (!tree) std::printf("libxml2 failed\n");
        xmlFreeDoc(tree);
      });
  std::printf("Reading %s (%ju bytes) into a tree and freeing it, interleaved runs:\n", document.c_str(),
              static_cast<uintmax_t>(std::filesystem::file_size(document)));
  std::printf("%s\n%s\n%s\n", bench::PairHeader("ours", "libxml2").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(read).c_str());

  OXU::CXMLTree tree;
  tree.ReadFile(path.c_str(), access);
  xmlDocPtr peerTree = xmlReadFile(document.c_str(), nullptr, XML_PARSE_NONET);
  const std::string ourCopy = document + ".ours.xml";
  const std::string peerCopy = document + ".libxml2.xml";
  const std::u16string ourCopyPath = Wide(ourCopy);
  const bench::PairedTimes write = bench::TimePairs(
      7, [&] { tree.WriteFile(ourCopyPath.c_str(), access); },
      [&] { xmlSaveFormatFileEnc(peerCopy.c_str(), peerTree, "UTF-8", 1); });
  std::printf("\nWriting the tree to a file, indented UTF-8, interleaved runs:\n");
  std::printf("%s\n%s\n%s\n", bench::PairHeader("ours", "libxml2").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(write).c_str());
  xmlFreeDoc(peerTree);
  std::filesystem::remove(ourCopy);
  std::filesystem::remove(peerCopy);
  xmlCleanupParser();
  return 0;
}
