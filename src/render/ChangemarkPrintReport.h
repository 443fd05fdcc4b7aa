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

struct ChangemarkReply {
  int32_t time = 0;  // 0: none
  DLString author;
  DLString typeOverride;
  DLString stateOverride;
  DLString text;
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

  int32_t number = 0;
  int32_t time = 0;  // 0: none
  DLString title;
  DLString author;
  DLString type;
  DLString state;
  DLString statusType;
  DLString statusState;
  DLString comment;
  bool notViewable = false;
  std::vector<ChangemarkReply> replies;
  CDisplayListAppServices* app = nullptr;  // labels; none: the default labels
  ReportLines lines;

 private:
  DLString Label(int id) const;
};

}  // namespace OXU
