// Markup files of every kind: any bytes are told apart by the format detection, opened by a
// markup document as the detected kind (markup XML documents and stamps, the older bracketed
// text format with its header, tokens and groups), and the document is written back as XML.
// The older format is read from a disk file, so the bytes go to one there as well.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "foundation/XMLTree.h"
#include "markup/model/MarkupFileFormat.h"
#include "markup/model/ZODRedlineDocument.h"

namespace {

// One scratch file for the process, removed at exit.
const std::string& DiskFile() {
  static const std::string path = [] {
    char pattern[] = "/tmp/oxu-markup-fuzz-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    std::atexit([] { std::remove(DiskFile().c_str()); });
    return std::string(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OXU::DetectMarkupBytes(data, size);
  const FuzzFile input(data, size, u"xml");
  if (FILE* file = std::fopen(DiskFile().c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  OXU::DLString disk(DiskFile().c_str());
  for (OXU::DLString name : {OXU::DLString(input.Name()), disk}) {
    OXU::ZODRedlineDocument document;
    document.SetAuthorName(u"fuzz");
    if (!document.Open(name, 0)) continue;
    OXU::CXMLTree tree;
    document.WriteXml(tree, false, nullptr);
    OXU::DLString text;
    tree.WriteString(text);
  }
  return 0;
}
