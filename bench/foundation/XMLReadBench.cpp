// Reading a large real document (the freedesktop MIME database, 2.4 MB, larger than the reader's
// 1,000,000-byte window) into a tree and freeing it, then writing the tree back as indented UTF-8,
// each beside libxml2 doing the same in the same process (its xmlSaveFile for the writing), as
// interleaved pairs. The two written files must have the same canonical form (read again without
// the blank text between elements) before the writing is timed, and ours the very bytes our writer
// gave before it was made faster (their digest below); a difference fails the run.
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The file read by libxml2 without the blank text between elements (the indentation, which
// differs by writer), in canonical form with its comments; empty when it cannot be read.
std::string CanonicalForm(const std::string& path) {
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  if (!doc) return {};
  xmlChar* text = nullptr;
  const int size = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 1, &text);
  std::string form = size > 0 ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
  xmlFree(text);
  xmlFreeDoc(doc);
  return form;
}

// FNV-1a of the file's bytes.
uint64_t FileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
    hash = (hash ^ static_cast<unsigned char>(*it)) * 0x100000001b3ULL;
  return hash;
}

// Our copy of the document (from shared-mime-info 2.2) as the writer wrote it before it was made faster.
constexpr uint64_t kOurCopyDigest = 0xee3746c60506e915ULL;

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
  int status = 0;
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
  tree.WriteFile(ourCopyPath.c_str(), access);
  xmlSaveFile(peerCopy.c_str(), peerTree);
  const std::string ourForm = CanonicalForm(ourCopy), peerForm = CanonicalForm(peerCopy);
  std::printf("\nWriting the tree to a file (ours indented UTF-8, libxml2's xmlSaveFile), interleaved runs:\n");
  if (ourForm.empty() || ourForm != peerForm) {
    std::printf("FAILED: the two files differ in canonical form (%zu and %zu bytes of it)\n", ourForm.size(),
                peerForm.size());
    status = 1;
  } else if (FileDigest(ourCopy) != kOurCopyDigest) {
    std::printf("FAILED: our copy differs from the one written before (digest %016llx, before %016llx)\n",
                static_cast<unsigned long long>(FileDigest(ourCopy)), static_cast<unsigned long long>(kOurCopyDigest));
    status = 1;
  } else {
    const bench::PairedTimes write = bench::TimePairs(
        15, [&] { tree.WriteFile(ourCopyPath.c_str(), access); }, [&] { xmlSaveFile(peerCopy.c_str(), peerTree); });
    std::printf("%s\n%s\n%s\n", bench::PairHeader("ours", "libxml2").c_str(), bench::PairUnits().c_str(),
                bench::PairColumns(write).c_str());
  }
  xmlFreeDoc(peerTree);
  std::filesystem::remove(ourCopy);
  std::filesystem::remove(peerCopy);
  xmlCleanupParser();
  return status;
}
