// Damaged documents and page files: each failure puts its warning on the list with its text, and
// a page file that cannot be opened says so (and why), not that its data is invalid.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

using testsupport::ScratchFolder;

// Turns each byte into one UTF-16 unit, so only ASCII text comes out right. The paths and digits
// used here must stay ASCII.
DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

// A page with a header and, when a raster name is given, a raster reference to it.
void BuildPage(ZODPage& page, const char16_t* rasterName = nullptr) {
  const float corners[4] = {0, 0, 10, 20};
  // The header record points at the corners and does not hold them, so the array has to live until
  // the insert below.
  DLInsertHeader header{corners, 1.0f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
  page.CreateLoadingContext();
  page.InsertRecord(TypeCode::kHeader, &header);
  // With a null name the page keeps its header and gets no raster reference, as most cases here
  // want it.
  if (rasterName) {
    DLInsertRasterReference scan{};
    scan.matrixGiven = 1;
    // Entries 0 and 3 are the scales across and up: 0.1 makes ten raster pixels one page unit. The
    // other entries stay zero from the braces above, so the raster is neither turned nor moved.
    scan.matrix[0] = scan.matrix[3] = 0.1f;
    scan.opacity = 1;
    scan.rop = 0xCC0020;
    scan.fileName = rasterName;
    page.InsertRecord(TypeCode::kRasterReference, &scan);
  }
  page.ReleaseLoadingContext();
}

// Returns the narrow path, so that callers can damage the file afterwards. A folder inside the
// name must exist already. The check is an EXPECT because a gtest ASSERT cannot be used in a
// function that returns a value.
std::string SavePage(const ScratchFolder& folder, const std::string& name, const char16_t* rasterName = nullptr) {
  ZODPage page;
  BuildPage(page, rasterName);
  const std::string path = folder.Native(name);
  EXPECT_TRUE(SavePageFile(page, Wide(path), ZODWriteOptions{}));
  return path;
}

// A one-page package written by the package writer; its index path.
std::string WritePackage(const ScratchFolder& folder) {
  // The page is created empty, filled in place through GetPage and then exported. The export names
  // its file Page0.zdl beside the index, and the package cases below rely on that name.
  ZODElaborateDocument source;
  EXPECT_EQ(source.CreatePage(u"", u"", 0), 0);
  BuildPage(*source.GetPage(0));
  DLString scratch;
  const std::string index = folder.Native("package/Index.xdl");
  EXPECT_EQ(source.ExportPackage(Wide(index), scratch, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  return index;
}

// The callback gets the whole file as one string and may change its length as well as its bytes.
// The result replaces the file at the same path.
void ReplaceBytes(const std::string& path, const std::function<void(std::string&)>& change) {
  std::string bytes = testsupport::ReadBytes(path);
  change(bytes);
  testsupport::WriteBytes(path, bytes);
}

// False means that either the open or the load of page 0 failed, and a failed open skips the load.
// The result does not tell the two apart; the warnings do, and they outlive the document because
// the list is global.
bool OpenAndLoadFirstPage(const std::string& path) {
  ZODElaborateDocument document;
  return document.OpenSourceFile(Wide(path), DLString()) && document.GetPage(0) != nullptr;
}

// Lowers the open-file limit to the descriptors in use, so that the next open fails as it does
// when a process has run out of them.
class NoMoreOpenFiles {
 public:
  // The limit is one above the highest descriptor number allowed, and dup returns the lowest free
  // number. With 0, 1 and 2 in use it returns 3, and a limit of 3 leaves no number for the next
  // open. Descriptor 0 must be open for dup to work.
  NoMoreOpenFiles() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int next = ::dup(0);
    ::close(next);
    rlimit limited = saved_;
    // Only the soft limit goes down. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limited.rlim_cur = static_cast<rlim_t>(next);
    ::setrlimit(RLIMIT_NOFILE, &limited);
  }
  ~NoMoreOpenFiles() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

using Warnings = std::vector<std::pair<int, std::u16string>>;

struct WarningCase {
  const char* what;
  // Makes the damaged input in the folder, reads it, and says which warnings must follow.
  std::function<Warnings(const ScratchFolder&)> run;
};

// Each case runs on a cleared warning list and returns the warnings it expects. Every expected one
// must be there with its kind and exact text, but order and additional warnings are not checked,
// except for kind 24.
TEST(DocumentWarnings, EachDamagedInputRaisesItsWarningWithItsText) {
  const WarningCase cases[] = {
      {"index that is no package",
       [](const ScratchFolder& folder) {
         // The XML is well formed and only its root element is wrong, so the refusal is not the
         // parser's.
         testsupport::WriteBytes(folder.Native("Index.xdl"), "<?xml version=\"1.0\"?><Other/>");
         EXPECT_FALSE(OpenAndLoadFirstPage(folder.Native("Index.xdl")));
         return Warnings{{3, u"Invalid XDL File"}};
       }},
      {"index of a future format",
       [](const ScratchFolder& folder) {
         const std::string index = WritePackage(folder);
         ReplaceBytes(index, [](std::string& bytes) {
           const size_t at = bytes.find("majorversion=\"2\"");
           ASSERT_NE(at, std::string::npos);
           // The version digit follows the twelve letters of the name, the equals sign and the
           // quote, so it is at offset 14 of the match.
           bytes[at + 14] = '3';
         });
         EXPECT_FALSE(OpenAndLoadFirstPage(index));
         return Warnings{{13, u"Future file format"}};
       }},
      {"page file gone from its package",
       [](const ScratchFolder& folder) {
         const std::string index = WritePackage(folder);
         // The index stays whole and still lists the page, so the failure concerns the page and
         // not the index.
         std::filesystem::remove(folder.Native("package/Page0.zdl"));
         EXPECT_FALSE(OpenAndLoadFirstPage(index));
         return Warnings{{5, u"Can't load page: 0"}};
       }},
      {"page slot without a file",
       [](const ScratchFolder&) {
         ZODElaborateDocument document;
         // Creation returns 0 even so, and the lack of a file shows only when GetPage gives null.
         // With 0 as the last argument, as in WritePackage, the page is there to be filled.
         EXPECT_EQ(document.CreatePage(u"", u"", 2), 0);
         EXPECT_EQ(document.GetPage(0), nullptr);
         return Warnings{{5, u"Can't Read Page"}};
       }},
      {"page file of a package holding two bytes",
       [](const ScratchFolder& folder) {
         const std::string index = WritePackage(folder);
         testsupport::WriteBytes(folder.Native("package/Page0.zdl"), "OX");
         EXPECT_FALSE(OpenAndLoadFirstPage(index));
         return Warnings{{24, u"Invalid DL/ZDL file data: " + folder.Wide("package/Page0.zdl")},
                         {3, u"Could not load page"}};
       }},
      {"page file with a wrong tag opened alone",
       [](const ScratchFolder& folder) {
         const std::string page = SavePage(folder, "alone.dl");
         // Byte 0 belongs to the tag, and everything after it stays as it was saved.
         ReplaceBytes(page, [](std::string& bytes) { bytes[0] = 'X'; });
         EXPECT_FALSE(OpenAndLoadFirstPage(page));
         return Warnings{{9, u"Invalid File ID Tag"}, {3, u"Invalid dl/zdl file: " + folder.Wide("alone.dl")}};
       }},
      {"page file of a future format",
       [](const ScratchFolder& folder) {
         const std::string page = SavePage(folder, "future.dl");
         // Byte 4 holds the format version as a plain number, so this is the value 3 and not the
         // character '3' that the index takes.
         ReplaceBytes(page, [](std::string& bytes) { bytes[4] = 3; });
         EXPECT_FALSE(OpenAndLoadFirstPage(page));
         return Warnings{{13, u"Abort! Attempted to read future file format."}};
       }},
      {"page file cut short",
       [](const ScratchFolder& folder) {
         const std::string page = SavePage(folder, "short.dl");
         // The start of the file is untouched, so the tag and version checks pass and the loss is
         // met only while records are read.
         ReplaceBytes(page, [](std::string& bytes) { bytes.resize(bytes.size() - 3); });
         EXPECT_FALSE(OpenAndLoadFirstPage(page));
         return Warnings{{7, u"Abort! Attempted to read past record bounds."}};
       }},
      {"raster reference naming a file outside the page's folder",
       [](const ScratchFolder& folder) {
         // Saving does not make missing folders, as the last case shows, so this one comes first.
         std::filesystem::create_directory(folder.Native("pages"));
         const std::string page = SavePage(folder, "pages/outside.dl", u"../scan.png");
         ZODPage reloaded;
         // The refused reference costs a warning and not the page: the load still succeeds.
         EXPECT_TRUE(LoadPageFile(reloaded, Wide(page)));
         return Warnings{{7, u"Can't read raster reference data: ../scan.png  not a file name beside the page"}};
       }},
      {"page file that cannot be opened",
       [](const ScratchFolder& folder) {
         const std::string page = SavePage(folder, "locked.dl");
         bool opened = true;
         {
           // The limit covers the load alone. It has to be lifted before the checks below and the
           // removal of the scratch folder, which may need descriptors themselves.
           NoMoreOpenFiles limit;
           ZODPage reloaded;
           opened = LoadPageFile(reloaded, Wide(page));
         }
         EXPECT_FALSE(opened);
         // Taken from the file itself, so the expected text follows any change in what the writer
         // puts out.
         const std::string size = std::to_string(std::filesystem::file_size(page));
         return Warnings{{6, u"Can't localize file: " + folder.Wide("locked.dl") + u" Last Error : Too many open files"},
                         {39, u"File exists, size: " + std::u16string(size.begin(), size.end())}};
       }},
      {"page file that is not there",
       [](const ScratchFolder& folder) {
         ZODPage page;
         EXPECT_FALSE(LoadPageFile(page, Wide(folder.Native("missing.dl"))));
         return Warnings{
             {6, u"Can't localize file: " + folder.Wide("missing.dl") + u" Last Error : No such file or directory"},
             {40, u"File failed wstat32"}};
       }},
      {"page of a container that cannot be had",
       [](const ScratchFolder&) {
         ZODPage page;
         // The bar separates the container's path from the entry wanted in it. This failure has
         // the same kind as a plain file that cannot be opened, but a text of its own.
         EXPECT_FALSE(LoadPageFile(page, DLString(u":SCFQIV:/nowhere/plans.csf|Page0.zdl")));
         return Warnings{{6, u"Can't read XDL page file"}};
       }},
      {"page written into a folder that is not there",
       [](const ScratchFolder& folder) {
         ZODPage page;
         BuildPage(page);
         EXPECT_FALSE(SavePageFile(page, Wide(folder.Native("none/Page0.dl")), ZODWriteOptions{}));
         return Warnings{{10, u"Error Writing DL Page"}};
       }},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    // The list is shared by the whole process, so entries left by the case before would otherwise
    // count for this one.
    GetWarningList().Clear();
    const Warnings expected = c.run(folder);
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    bool invalidDataExpected = false;
    for (const auto& [kind, message] : expected) {
      invalidDataExpected = invalidDataExpected || kind == 24;
      bool found = false;
      for (const DLWarning& warning : warnings)
        found = found || (warning.kind == kind && warning.message.Compare(message.c_str()) == 0);
      EXPECT_TRUE(found) << "warning " << kind << " missing";
    }
    // A file that could not be read for any other reason is not reported as invalid data.
    for (const DLWarning& warning : warnings) {
      EXPECT_TRUE(invalidDataExpected || warning.kind != 24) << "warning 24";
    }
  }
}

}  // namespace
}  // namespace OXU
