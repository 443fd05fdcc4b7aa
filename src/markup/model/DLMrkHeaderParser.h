// The header of a file in the older markup text format: its identification and version, the
// page count and the tables (layers and the colour palette that colour indexes of the markups
// name). It owns the file stream, from which the document then reads the page groups.
#pragma once

#include <cstdint>
#include <fstream>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "markup/model/CTokenList.h"
#include "markup/model/ZODMarkupBudget.h"

namespace OXU {

struct MrkLayer {
  DLString name;
  DLString secondText;
  bool visible = false;
  int32_t number = 0;
};

class DLMrkHeaderParser {
 public:
  // Opens the file; a file that cannot be opened reads nothing.
  explicit DLMrkHeaderParser(const DLString& fileName);
  DLMrkHeaderParser(const DLMrkHeaderParser&) = delete;
  DLMrkHeaderParser& operator=(const DLMrkHeaderParser&) = delete;
  virtual ~DLMrkHeaderParser() = default;

  // Reads the header groups; false when the file is not open or a required group is missing.
  bool ReadHeader();
  // The identification text matches, the version is 3 or 4 and the revision 1.
  bool IsValidHeader() const;
  // Reads the next group of the file into the current group (first the group after the header
  // when it was no table group), a page within the markup budget; false at the end of the file
  // and at a page past the budget.
  bool ReadGroup();
  const ZODMarkupBudget& GetBudget() const { return budget_; }
  CTokenList& GetCurrentGroup() { return group_; }

  const DLString& GetHeaderText() const { return headerText_; }
  const DLString& GetLanguage1() const { return language1_; }
  const DLString& GetLanguage2() const { return language2_; }
  int32_t GetVersionMajor() const { return versionMajor_; }
  int32_t GetVersionMinor() const { return versionMinor_; }
  int32_t GetRevision() const { return revision_; }
  int32_t GetCookie() const { return cookie_; }
  int32_t GetPageCount() const { return pageCount_; }
  int32_t GetNoteId() const { return noteId_; }
  int32_t GetEditLayer() const { return editLayer_; }
  const std::vector<MrkLayer>& GetLayers() const { return layers_; }
  const std::vector<DLColor>& GetPalette() const { return palette_; }

 private:
  void ReadTables(CTokenList& tables);
  bool ReadNextGroup();

  DLString headerText_;
  DLString language1_;
  DLString language2_;
  int32_t versionMajor_ = -1;
  int32_t versionMinor_ = -1;
  int32_t revision_ = -1;
  int32_t cookie_ = -1;
  int32_t pageCount_ = -1;
  int32_t noteId_ = -1;
  int32_t editLayer_ = -1;
  std::vector<MrkLayer> layers_;
  std::vector<DLColor> palette_;
  std::ifstream stream_;
  CTokenList group_;
  ZODMarkupBudget budget_;
  // The group after the header is the first page's when the optional tables are missing.
  bool pending_ = false;
};

}  // namespace OXU
