// The settings of one printable text compare report: the page and its margins in inches, the
// report font, the file to write, the two document names and every text of the heading block.
// The container fills one when a report is asked for; the report builder keeps a copy.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CDisplayListApp;

struct TextCompareReportData {
  // Colours and progress of the report come from the viewer's application.
  CDisplayListApp* application = nullptr;
  float PageWidth = 8.5f;
  float PageHeight = 11.0f;
  float MinTextHeight = 0.0125f;
  float MaxTextHeight = 0.25f;
  float IndentUnit = 0.03f;
  float TopMargin = 0.75f;
  float BottomMargin = 0.5f;
  float LeftMargin = 0.5f;
  float RightMargin = 0.5f;
  DLString FontName{u"Arial"};
  DLString OutputFile{u"C:\\export_test.pdf"};
  DLString firstDocumentName;
  DLString secondDocumentName;
  DLString filesComparedLabel{u"Files Compared:"};
  DLString pageEndLabel{u"End of Page "};
  DLString generatedOnLine;
  DLString sampleWord{u"example"};
  DLString unchangedLabel{u"Unchanged Text = "};
  DLString addedLabel{u"Added Text = "};
  DLString deletedLabel{u"Deleted Text = "};
  DLString changedNewerLabel{u"Changed Text (newer version) = "};
  DLString changedOlderLabel{u"Changed Text (older version) = "};
  DLString additionsLabel{u"Number of additions = "};
  DLString deletionsLabel{u"Number of deletions = "};
  DLString olderChangesLabel{u"Number of changes in older document = "};
  DLString newerChangesLabel{u"Number of changes in newer document = "};
  // The body holds the whole text of the documents, and begins on a page of its own.
  bool fullText = true;
  bool newPage = true;

  // The page, margins, font and texts of an exported report: the texts from the string table
  // (a missing entry is empty), the generated-on line ending with `now`.
  void SetExportDefaults(const DLString& outputFile, const DLString& now);
};

}  // namespace OXU
