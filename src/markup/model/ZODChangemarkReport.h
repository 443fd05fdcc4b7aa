// The changemark report: a chosen set of changemarks with their replies as one Rich Text
// document (an optional list of comments with links, then a section per changemark with its
// title, an optional snapshot of its view, its status, author, time, type, state, comment, link
// and replies), with the same words as plain text beside it. Its words come from the
// application's text table, so a host that translated them gets a translated report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class CColorRasterImageDC;
class CRedlineableDisplayListApp;

// What draws a changemark's view for its snapshot (the document's markup controller).
class IChangemarkSnapshotSource {
 public:
  enum Result : int { kDrawn, kNotAllowed, kFailed };
  // Draws the view of the changemark at that index of the application's list into the image,
  // which has the snapshot's size. kNotAllowed: the document withholds the copy right.
  virtual Result DrawChangemarkView(int index, CColorRasterImageDC& image) = 0;

 protected:
  ~IChangemarkSnapshotSource() = default;
};

struct ChangemarkReportOptions {
  // Parallel lists, one entry per changemark in report order: its index in the application's
  // changemark list, what draws its snapshot (may be null), the snapshot's size in pixels.
  std::vector<int32_t> changemarks;
  std::vector<IChangemarkSnapshotSource*> sources;
  std::vector<RECT> viewRectangles;
  bool snapshots = false;  // under each title, a page break between sections
  bool links = false;      // the "See also: " line
  bool list = false;       // the list of comments with bookmarks and back links
  DLString fontName = u"Arial";
  int32_t fontSize = 10;  // points
  int32_t charSet = 0;
  double maxSnapshotWidth = 0;  // inches
  double maxSnapshotHeight = 0;
};

struct ChangemarkReportText {
  std::string rtf;
  DLString plain;
};

class ZODChangemarkReport {
 public:
  explicit ZODChangemarkReport(CRedlineableDisplayListApp& app) : app_(app) {}
  // Empty when the lists differ in length. The UI callback hears of each changemark before its
  // section and may stop the report there; what was written stays, without the closing.
  ChangemarkReportText Build(const ChangemarkReportOptions& options);

 private:
  class Writer;
  void WriteList(Writer& out, const ChangemarkReportOptions& options);
  void WriteSection(Writer& out, const ChangemarkReportOptions& options, size_t position);
  void WriteSnapshot(Writer& out, const ChangemarkReportOptions& options, size_t position);
  DLString Text(int id) const;
  DLString FormatTime(int32_t time) const;

  CRedlineableDisplayListApp& app_;
};

// Builds the report and replaces the file with it (its lines already end in CR LF); false when
// it is empty or the file cannot be written.
bool SaveChangemarkReport(CRedlineableDisplayListApp& app, const ChangemarkReportOptions& options,
                          const DLString& path);
// Builds the report and puts it on the clipboard as "Rich Text Format" and as Unicode text;
// false (the clipboard untouched) when it is empty or the clipboard cannot be had.
bool CopyChangemarkReport(CRedlineableDisplayListApp& app, const ChangemarkReportOptions& options);

}  // namespace OXU
