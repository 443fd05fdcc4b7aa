#include "RedactionSamplePackage.h"

#include "displaylist/document/ZODRedlineableDocument.h"
#include "platform/kernel/utf16_path.h"

namespace redactiontest {

namespace {

// The three pages: the first line of page 2 finishes the number the last line of page 1
// starts; on page 1 one number is split over two runs that meet on the baseline; page 3 ends
// with an e-mail address. The numbers are the sample's only digits: a burned copy is checked
// to keep none.
const std::vector<std::vector<TextLine>>& SamplePages() {
  static const std::vector<std::vector<TextLine>> pages = {
      {{u"Employee John Smith has SSN 123-45-6789 on file.", 50, 700},
       {u"Contractor SSN 234-", 50, 600, 200},
       {u"56-7890 expires soon", 250, 600},
       {u"Public words stay readable", 50, 500},
       {u"Overflow SSN 345-67- ", 50, 100}},
      {{u"8901 continues here", 50, 700}, {u"Manager Alice Brown and 456-78-9012", 50, 600},
       {u"Closing remarks", 50, 400}},
      {{u"Nothing secret on this page", 50, 700}, {u"Visitor 567-89-0123 signed", 50, 500},
       {u"Write to ann.lee@example.org with questions", 50, 300}},
  };
  return pages;
}

}  // namespace

const std::vector<std::string>& SampleNumbers() {
  static const std::vector<std::string> numbers = {"123-45-6789", "234-56-7890", "345-67-8901", "456-78-9012",
                                                   "567-89-0123"};
  return numbers;
}

const std::vector<std::string>& SampleWords() {
  static const std::vector<std::string> words = {"Employee", "John",     "Smith",   "file",     "Contractor",
                                                 "expires",  "Public",   "readable", "Overflow", "continues",
                                                 "Manager",  "Alice",    "Brown",    "Closing",  "remarks",
                                                 "Nothing",  "secret",   "Visitor",  "signed"};
  return words;
}

bool WriteSamplePackage(const std::string& folder, int copies) {
  std::vector<std::vector<TextLine>> pages;
  for (int copy = 0; copy < copies; ++copy) pages.insert(pages.end(), SamplePages().begin(), SamplePages().end());
  return WriteTextPackage(folder, pages, SamplePages().size());
}

bool WriteTextPackage(const std::string& folder, const std::vector<std::vector<TextLine>>& pages, size_t rasterEvery) {
  OXU::ZODRedlineableDocument document;
  for (size_t index = 0; index < pages.size(); ++index) {
    document.CreatePage(OXU::DLString(u"page"), OXU::DLString(), static_cast<int>(index));
    BuildTextPage(*document.GetPage(static_cast<int>(index)), pages[index], index % rasterEvery == 0);
  }
  OXU::DLString scratch;
  const std::u16string indexPath = kernel::FromUtf8(folder + "/Index.xdl");
  return document.ExportPackage(OXU::DLString(indexPath.c_str()), scratch, nullptr, nullptr, 0, 0.0f, 0.0f, false,
                                0) == 0;
}

}  // namespace redactiontest
