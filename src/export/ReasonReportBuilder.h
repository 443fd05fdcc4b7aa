// The redaction reason report of a printed or exported page range: how many redactions there
// are, which reasons they carry, what the reasons mean and on which output page each occurs.
// The builder collects the redactions, lays the report out in lines and pages, and hands every
// line to an output callback (export pages, plain text, a printer). It also gives every
// redaction the number of its reason, which the redaction's drawing shows.
#pragma once

#include <list>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"
#include "render/ReportLines.h"

namespace OXU {

class CDLUICallback;
class CRedlineBlockoutElement;
class CRedlineableDisplayListApp;
class IRedlineableDocument;

class ReasonReport_Callback {
 public:
  virtual ~ReasonReport_Callback() = default;
  virtual void BeginPage(float width, float height, float resolution, const DLString& face, float lineHeight) = 0;
  virtual void EndPage(float width, float height, float resolution, const DLString& face, float lineHeight) = 0;
  // One line with its baseline at (x, y); the footer flag marks the page-number footer.
  virtual void DrawText(float lineHeight, float x, float y, const ReportLine& line, bool footer) = 0;
  // A rule between two points.
  virtual void DrawLine(const DLPoint& from, const DLPoint& to) = 0;
};

struct ReasonReportEntry {
  int number = 0;  // from 1, after sorting
  DLString name;   // as written on the first redaction that used it
  DLString shortDescription;
  DLString longDescription;
  int total = 0;
  std::vector<int> pageCounts;  // by document page index

  void AddToPage(int page);
};

// Code unit by code unit, case-sensitive.
bool ReasonNameLess(const ReasonReportEntry& a, const ReasonReportEntry& b);

class ReasonReportBuilder {
 public:
  // Gathers the redactions of the listed pages (document indices, in output order) and their
  // reasons; without a markup source, an application or its host callback it stays empty.
  void Collect(IRedlineableDocument* source, CRedlineableDisplayListApp* app, const DLString& title,
               const std::vector<int>& pages, bool detailed);
  // Lays the report out and outputs every page; sizes in the callback's units.
  void Render(ReasonReport_Callback& callback, float resolution, const DLString& face, float lineHeight, float left,
              float right, float top, float bottom, float pageWidth, float pageHeight);

  const std::list<ReasonReportEntry>& GetReasons() const { return reasons_; }
  int GetRedactionCount() const { return static_cast<int>(redactions_.size()); }

 private:
  struct SectionSizes {
    int summary = 0;
    int descriptions = 0;
    int pages = 0;
  };
  SectionSizes LayOut(float lineHeight, float width);
  ReasonReportEntry& FindOrAddReason(const DLString& name, CDLUICallback* callback);
  void Append(const DLString& text, float lineHeight, float width);
  const DLString& NameOrMissing(const ReasonReportEntry& entry) const;
  const DLString& Occurrences(int count) const;

  IRedlineableDocument* source_ = nullptr;
  std::vector<CRedlineBlockoutElement*> redactions_;
  std::list<ReasonReportEntry> reasons_;
  ReportLines lines_;
  std::vector<int> pages_;
  DLString title_;
  // The application's texts, by role.
  DLString redactedOn_, summaryHead_, reasonsUsed_, reasonUsed_, instance_, instances_, descriptionsHead_,
      pagesHead_, pageLabel_, redactionsTail_, redactionTail_, noDescription_, noReason_;
  DLString date_;
  bool detailed_ = false;
};

}  // namespace OXU
