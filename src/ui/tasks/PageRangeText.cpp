/*
 * Turns a typed page list into page indexes: the text is stripped to digits, commas and dashes,
 * parsed into page numbers, checked for form and range, then shifted to count from 0.
 */
#include "ui/tasks/PageRangeText.h"

#include <list>

namespace OXU {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

DLString CleanPageRangeText(const DLString& text) {
  DLString clean;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetData()[i];
    if (IsDigit(c) || c == u',' || c == u'-') clean.Append(&c, 1);
  }
  return clean;
}

bool IsWellFormedPageRange(const DLString& text) {
  if (text.GetLength() == 0) return false;
  bool afterDigit = false;
  bool dashInField = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetData()[i];
    if (IsDigit(c)) {
      afterDigit = true;
      continue;
    }
    // A separator needs a digit right before it, so ",1" and "1,,3" fail here, while a trailing
    // one, as in "1-", fails at the final return.
    if ((c != u',' && c != u'-') || !afterDigit) return false;
    if (c == u'-') {
      if (dashInField) return false;
      dashInField = true;
    } else {
      dashInField = false;
    }
    afterDigit = false;
  }
  return afterDigit;
}

bool ParseDesignatedPages(const DLString& text, int pageCount, std::vector<int>& indexes) {
  indexes.clear();
  const DLString clean = CleanPageRangeText(text);
  std::list<int> pages;
  bool outside = false;
  clean.ParseNumberRanges(pages, false, false, 1, pageCount, &outside);
  // The form is judged on the stripped text, so "1 - 3" passes as "1-3". On failure `indexes`
  // stays empty.
  if (!IsWellFormedPageRange(clean) || pages.empty() || outside) return false;
  for (int page : pages)
    if (page > 0) indexes.push_back(page - 1);
  return true;
}

}  // namespace OXU
