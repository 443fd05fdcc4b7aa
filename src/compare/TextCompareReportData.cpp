#include "compare/TextCompareReportData.h"

#include "ui/shell/ShellModule.h"

namespace OXU {

void TextCompareReportData::SetExportDefaults(const DLString& outputFile, const DLString& now) {
  const TextCompareReportData defaults;
  PageWidth = defaults.PageWidth;
  PageHeight = defaults.PageHeight;
  MinTextHeight = 0.1f;
  MaxTextHeight = defaults.MaxTextHeight;
  IndentUnit = defaults.IndentUnit;
  TopMargin = defaults.TopMargin;
  BottomMargin = defaults.BottomMargin;
  LeftMargin = defaults.LeftMargin;
  RightMargin = defaults.RightMargin;
  FontName = u"Arial";
  OutputFile = outputFile;
  generatedOnLine = ShellString(3415);
  generatedOnLine += now;
  filesComparedLabel = ShellString(3407);
  pageEndLabel = ShellString(3408);
  sampleWord = ShellString(3409);
  unchangedLabel = ShellString(3410);
  addedLabel = ShellString(3411);
  deletedLabel = ShellString(3412);
  changedNewerLabel = ShellString(3413);
  changedOlderLabel = ShellString(3414);
  additionsLabel = ShellString(3416);
  deletionsLabel = ShellString(3417);
  olderChangesLabel = ShellString(3418);
  newerChangesLabel = ShellString(3430);
  fullText = true;
  newPage = true;
}

}  // namespace OXU
