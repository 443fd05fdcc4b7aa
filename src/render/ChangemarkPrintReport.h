// The printed report of one changemark: its number and title, status, author, time, type and
// state, its comment and every reply, laid out as report lines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/DLString.h"
#include "render/ReportLines.h"

namespace OXU {

class CDisplayListAppServices;

// One reply of the report, copied so that the report outlives the markups.
class CChangemarkPrintReplyReport {
 public:
  CChangemarkPrintReplyReport(int32_t creationTime, const DLString& author, const DLString& text,
                              const DLString& stateOverride, const DLString& categoryOverride)
      : creationTime(creationTime), author(author), text(text), stateOverride(stateOverride),
        categoryOverride(categoryOverride) {}
  CChangemarkPrintReplyReport(const CChangemarkPrintReplyReport&) = default;
  CChangemarkPrintReplyReport& operator=(const CChangemarkPrintReplyReport&) = default;
  virtual ~CChangemarkPrintReplyReport() = default;

  int32_t creationTime = 0;  // 0: none
  DLString author;
  DLString text;
  DLString stateOverride;
  DLString categoryOverride;
};

// What the caller of a report offers; a missing formatter gives the local long date form.
struct ReportContext {
  std::function<DLString(int32_t time)> formatDate;
};

class CChangemarkPrintReport {
 public:
  virtual ~CChangemarkPrintReport() = default;
  // The lines at that text height and width; made once, later calls answer the same lines.
  virtual ReportLines& BuildLines(float textHeight, float width, const ReportContext* context);
  // The note as one text (a PDF note's contents): the title, the status, the changemark's
  // labelled lines and comment, the reply count between rules, then every reply.
  DLString NoteText(const ReportContext* context) const;

  void SetFields(int32_t number, int32_t creationTime, int32_t modificationTime, const char16_t* author,
                 const char16_t* title, const char16_t* comment, const char16_t* state, const char16_t* category,
                 const char16_t* currentState, const char16_t* currentCategory);
  void ClearReplies() { replies.clear(); }

  int32_t number = 0;
  int32_t creationTime = 0;      // 0: none
  int32_t modificationTime = 0;  // 0: never changed
  DLString author;
  DLString title;
  DLString comment;
  // The changemark's own state and category, and those its replies' overrides left.
  DLString state;
  DLString category;
  DLString currentState;
  DLString currentCategory;
  bool notViewable = false;
  std::vector<CChangemarkPrintReplyReport> replies;
  CDisplayListAppServices* app = nullptr;  // labels; none: the default labels
  ReportLines lines;

 private:
  DLString Label(int id) const;
  // The time the report shows: the last change, else the creation.
  int32_t ShownTime() const { return modificationTime != 0 ? modificationTime : creationTime; }
};

}  // namespace OXU
