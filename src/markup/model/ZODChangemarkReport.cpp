/*
 * Builds a report on a set of changemarks as Rich Text and plain text side by side, then saves the
 * Rich Text to a file or puts both on the clipboard. Build writes the header tables, an optional
 * list of links and one section per changemark, with snapshot, status, comment and replies.
 * Visible words go through Writer, which extends both texts together; pure formatting goes to the
 * Rich Text alone. Saving and copying start only after Build has returned, and both take an empty
 * Rich Text as failure.
 */
#include "markup/model/ZODChangemarkReport.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/SystemTime.h"
#include "generator/RtfWriter.h"
#include "generator/WmfWriter.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/Conversation.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/win/clipboard.h"
#include "raster/RasterImageDC.h"

namespace OXU {

namespace {

// Ids handed to the application's GetText. The numbers select the words, so they must not be
// renumbered to close the gaps.
enum ReportText : int {
  kListOfComments = 7,
  kListBookmark = 8,
  kBackToList = 9,
  kSeeAlso = 13,
  kCreatedBy = 20,
  kReplyBy = 21,
  kOn = 22,
  kType = 23,
  kState = 24,
  kStatusType = 29,
  kStatusState = 30,
  kStatusAsOf = 31,
  kReply = 43,
  kReplies = 44,
};

// These two notes are fixed texts and do not come from GetText.
constexpr const char16_t* kSnapshotNotAllowed = u"(No snapshot: the document does not allow copying)";
constexpr const char16_t* kSnapshotFailed = u"(No snapshot: the view of this changemark could not be drawn)";

// Holds its strings by value, so the replies stay usable after the conversation they were read
// from is gone.
struct Reply {
  DLString author, text, stateOverride, categoryOverride;
  int32_t time = 0;
};

// The live replies of the changemark's conversation, oldest first; none when the changemark is
// not part of a document that hosts markups.
std::vector<Reply> CollectReplies(CRedlineElement* element) {
  std::vector<Reply> replies;
  // The cast also gives null for a null element, so callers need not check what they pass.
  auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(element);
  if (changemark == nullptr) return replies;
  try {
    QIV::Markup::Conversation conversation(changemark);
    conversation.BindReplies();
    for (unsigned int i = 0; i < conversation.GetReplyCount(); ++i) {
      const CRedlineChangemarkReplyElement* reply = conversation.GetReply(i);
      // A modification time of 0 means not set; the creation time then stands in.
      const int32_t time = reply->GetModificationTime() != 0 ? reply->GetModificationTime() : reply->GetCreationTime();
      replies.push_back({reply->ReplyAuthor, reply->Reply, reply->StateOverride, reply->CategoryOverride, time});
    }
  } catch (const std::exception&) {
    // Drops what was gathered before the exception, so a report shows the whole conversation or
    // none of it.
    replies.clear();
  }
  return replies;
}

DLString Capitalised(const DLString& name) {
  DLString result(name);
  // Works on the copy, so the caller's name keeps its case; an empty name has no first character
  // to change.
  if (result.GetLength() > 0) result.GetData()[0] = towupper(result.GetData()[0]);
  return result;
}

DLString Joined(const DLString& a, const DLString& b) {
  DLString text(a);
  text += b;
  return text;
}

// A face name as the font table can hold it: printable ASCII without the table's delimiters.
std::string FontTableName(const DLString& name) {
  std::string out;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t c = name.GetData()[i];
    // A semicolon ends an entry of the font table, and braces and backslash are Rich Text syntax;
    // any of them in a name would break the table.
    if (c >= 0x20 && c < 0x7F && c != ';' && c != '{' && c != '}' && c != '\\') out += static_cast<char>(c);
  }
  // A name written wholly in another script has nothing left at this point and becomes Arial.
  return out.empty() ? std::string("Arial") : out;
}

// The snapshot's size: its own unless it passes a maximum (inches at 96 pixels), else the
// larger side at its maximum and the other one in proportion.
void TargetSize(int32_t width, int32_t height, double maxWidth, double maxHeight, int32_t& outWidth,
                int32_t& outHeight) {
  // Adding 0.5 rounds to the nearest pixel: 6.5 inches give 624.
  const auto maxW = static_cast<int32_t>(maxWidth * 96 + 0.5), maxH = static_cast<int32_t>(maxHeight * 96 + 0.5);
  // The height must not be 0; WriteSnapshot checks both sides before it calls.
  const double aspect = static_cast<double>(width) / height;
  if (width <= maxW && height <= maxH) {
    outWidth = width;
    outHeight = height;
  } else if (width > height) {
    outWidth = maxW;
    // With a maximum width of 624, a view of 1000 by 500 has aspect 2 and becomes 624 by 312. The
    // result is cut to an integer, so a very flat view can reach 0, which WriteSnapshot tests for.
    outHeight = static_cast<int32_t>(maxW / aspect);
  } else {
    outHeight = maxH;
    outWidth = static_cast<int32_t>(maxH * aspect);
  }
}

}  // namespace

// The report as Rich Text and, beside it, as plain text with the same words.
class ZODChangemarkReport::Writer {
 public:
  std::string rtf;
  DLString plain;

  void Raw(const std::string& text) { rtf += text; }
  void Run(const DLString& text, int color = kRtfBodyColor, bool bold = false, bool underline = false) {
    // Only the Rich Text is escaped; the plain text takes the words as they are.
    RtfRun(rtf, RtfEscapeText(text), color, bold, underline);
    plain += text;
  }
  void Par() {
    RtfPar(rtf);
    plain += u"\r\n";
  }
  void Grey(const DLString& text) {
    Run(text, kRtfGreyColor);
    Par();
  }
  // Bold label and value on a line of their own.
  void Status(const DLString& label, const DLString& value) {
    // The space ends the control word and does not show in the text.
    rtf += "\\b ";
    Run(Joined(label, value));
    rtf += "\\b0";
    Par();
  }
  void InternalLink(const DLString& shown, const DLString& base, int32_t index) {
    RtfInternalLink(rtf, RtfEscapeText(shown), RtfEscapeText(base), index);
    // Plain text can't hold a link, so only the shown words go there.
    plain += shown;
  }
  void Page() {
    RtfPage(rtf);
    // Plain text gets a line end in place of the page break.
    plain += u"\r\n";
  }
};

DLString ZODChangemarkReport::Text(int id) const { return DLString(app_.GetText(id)); }

DLString ZODChangemarkReport::FormatTime(int32_t time) const {
  char16_t buffer[256] = {0};
  if (CDLUICallback* callback = app_.GetUICallback()) {
    // The host's own format comes first. If it fails, the buffer is emptied so that half-written
    // text can't show; WriteSection leaves out an empty status time.
    if (!callback->FormatTime(int64_t{time}, buffer, 256, true)) buffer[0] = 0;
  } else {
    System::FormatLocalTime(time, buffer);
  }
  return DLString(buffer);
}

ChangemarkReportText ZODChangemarkReport::Build(const ChangemarkReportOptions& options) {
  Writer out;
  const size_t count = options.changemarks.size();
  // Sections index all three arrays by the same position, so unequal lengths give an empty report,
  // which both callers take as failure.
  if (options.sources.size() != count || options.viewRectangles.size() != count) return {};
  RtfHeader(out.rtf);
  // The font and colour tables belong to the Rich Text header and must come before the body that
  // refers to them.
  RtfFontTable(out.rtf, FontTableName(options.fontName), options.charSet);
  RtfColorTable(out.rtf);
  out.Raw("\r\n");
  RtfBodyStart(out.rtf, options.fontSize);
  if (options.list) WriteList(out, options);
  CDLUICallback* callback = app_.GetUICallback();
  for (size_t position = 0; position < count; ++position) {
    if (callback != nullptr &&
        callback->ReportChangemarkCopyProgress(static_cast<int>(position), static_cast<int>(count)))
      return {std::move(out.rtf), std::move(out.plain)};
    WriteSection(out, options, position);
    // With snapshots each section starts on its own page; the last one gets no break, which would
    // leave a blank page.
    if (options.snapshots && position + 1 < count) out.Page();
  }
  RtfDocumentEnd(out.rtf);
  out.Raw("\r\n}\r\n");
  return {std::move(out.rtf), std::move(out.plain)};
}

void ZODChangemarkReport::WriteList(Writer& out, const ChangemarkReportOptions& options) {
  // The "back to list" links in WriteSection use this same text and -1; the two must change
  // together.
  RtfBookmark(out.rtf, RtfEscapeText(Text(kListBookmark)), -1);
  out.Run(Text(kListOfComments), kRtfBodyColor, true, false);
  out.Par();
  out.Par();
  for (const int32_t index : options.changemarks) {
    ChangemarkInfo info;
    // A changemark that can't be resolved gets no entry, so the list can be shorter than the set.
    if (!app_.GetChangemarkInfo(index, info)) continue;
    // Title and index must be the pair WriteSection passes to RtfBookmark, or the link has no
    // target.
    out.InternalLink(info.title, info.title, index);
    // A time of 0 means unknown, and the author is then left out of the entry as well.
    if (info.time != 0) {
      DLString when(u"   (");
      when += Capitalised(info.author);
      when += u" ";
      when += FormatTime(info.time);
      when += u")";
      out.Run(when, kRtfGreyColor);
    }
    out.Par();
    out.Par();
  }
  out.Page();
}

void ZODChangemarkReport::WriteSection(Writer& out, const ChangemarkReportOptions& options, size_t position) {
  const int32_t index = options.changemarks[position];
  ChangemarkInfo info;
  const bool resolved = app_.GetChangemarkInfo(index, info);
  std::vector<Reply> replies;
  DLString statusState = info.state, statusCategory = info.category;
  if (resolved) {
    replies = CollectReplies(app_.GetChangemarkElement(index));
    // Replies come oldest first, so the latest override wins: "Open" followed by "Closed" ends as
    // "Closed". State and category are followed separately, and a reply without an override
    // changes neither.
    for (const Reply& reply : replies) {
      if (reply.stateOverride.GetLength() > 0) statusState = reply.stateOverride;
      if (reply.categoryOverride.GetLength() > 0) statusCategory = reply.categoryOverride;
    }
    // Only the list links here, so without it no bookmark is needed.
    if (options.list) RtfBookmark(out.rtf, RtfEscapeText(info.title), index);
    out.Run(info.title, kRtfBodyColor, true, true);
    if (options.list) {
      for (int i = 0; i < 3; ++i) RtfTab(out.rtf);
      out.plain += u"\t";
      out.InternalLink(Text(kBackToList), Text(kListBookmark), -1);
    }
    out.Par();
    out.Par();
  }
  // A null source leaves the snapshot out without a note; a note appears only when drawing was
  // tried.
  if (options.snapshots && options.sources[position] != nullptr) WriteSnapshot(out, options, position);

  if (statusState.GetLength() > 0 || statusCategory.GetLength() > 0) {
    // The time of the last reply counts even if that reply changed nothing; without replies it is
    // the changemark's own time.
    const int32_t statusTime = !replies.empty() ? replies.back().time : info.time;
    const DLString when = statusTime != 0 ? FormatTime(statusTime) : DLString();
    if (when.GetLength() > 0) out.Status(Text(kStatusAsOf), when);
    if (statusCategory.GetLength() > 0) out.Status(Text(kStatusType), statusCategory);
    if (statusState.GetLength() > 0) {
      out.Status(Text(kStatusState), statusState);
      out.Par();
    }
  }
  out.Grey(Joined(Text(kCreatedBy), info.author));
  out.Grey(Joined(Text(kOn), info.time != 0 ? FormatTime(info.time) : DLString()));
  // From here on category and state are the changemark's own, not the ones after replies that the
  // status lines show.
  if (info.category.GetLength() > 0) out.Grey(Joined(Text(kType), info.category));
  if (info.state.GetLength() > 0) {
    out.Grey(Joined(Text(kState), info.state));
    out.Par();
  }
  if (info.comment.GetLength() > 0) {
    out.Run(info.comment);
    out.Par();
    out.Par();
  }
  if (options.links && info.hyperlink.GetLength() > 0) {
    out.Run(Text(kSeeAlso), kRtfGreyColor);
    RtfExternalLink(out.rtf, info.hyperlink);
    // RtfExternalLink writes to the Rich Text only, so the address is added to the plain text by
    // hand.
    out.plain += info.hyperlink;
    out.Par();
    out.Par();
  }
  DLString separator(u"--------- ");
  separator += static_cast<int>(replies.size());
  separator += u" ";
  // Only a count of exactly 1 takes the singular; 0 takes the plural.
  separator += Text(replies.size() == 1 ? kReply : kReplies);
  separator += u" ---------";
  out.Grey(separator);
  out.Par();
  for (const Reply& reply : replies) {
    out.Grey(Joined(Text(kReplyBy), reply.author));
    // A reply's time appears only if the changemark itself has one; otherwise the label stands
    // alone.
    out.Grey(Joined(Text(kOn), info.time != 0 && reply.time != 0 ? FormatTime(reply.time) : DLString()));
    if (reply.categoryOverride.GetLength() > 0) out.Grey(Joined(Text(kStatusType), reply.categoryOverride));
    if (reply.stateOverride.GetLength() > 0) out.Grey(Joined(Text(kStatusState), reply.stateOverride));
    out.Par();
    if (reply.text.GetLength() > 0) {
      out.Run(reply.text);
      out.Par();
      out.Par();
    }
  }
  if (options.list) out.InternalLink(Text(kBackToList), Text(kListBookmark), -1);
  out.Par();
  out.Par();
}

void ZODChangemarkReport::WriteSnapshot(Writer& out, const ChangemarkReportOptions& options, size_t position) {
  const RECT& view = options.viewRectangles[position];
  const int32_t width = view.right - view.left, height = view.bottom - view.top;
  // Starts as failed, so an empty rectangle or an image that can't be created ends in the "could
  // not be drawn" note.
  IChangemarkSnapshotSource::Result result = IChangemarkSnapshotSource::kFailed;
  std::vector<uint8_t> metafile;
  int32_t targetWidth = 0, targetHeight = 0;
  CColorRasterImageDC viewImage;
  if (width > 0 && height > 0 && viewImage.Create(width, height)) {
    result = options.sources[position]->DrawChangemarkView(options.changemarks[position], viewImage);
    TargetSize(width, height, options.maxSnapshotWidth, options.maxSnapshotHeight, targetWidth, targetHeight);
    CColorRasterImageDC target;
    // The conditions run in order: the smaller image is created only after the view was drawn and
    // the target size is not 0, and the scaling runs only once that image exists.
    if (result == IChangemarkSnapshotSource::kDrawn && targetWidth > 0 && targetHeight > 0 &&
        target.Create(targetWidth, targetHeight) &&
        StretchBlt(target.GetMemoryDC(), 0, 0, targetWidth, targetHeight, viewImage.GetMemoryDC(), 0, 0, width,
                   height, SRCCOPY))
      metafile = WmfFromImage(target, 0, 0);
  }
  // An empty metafile stands for failure at any step. The result then picks the note, so a view
  // that was drawn but could not be scaled counts as failed too.
  if (!metafile.empty()) {
    RtfPicture(out.rtf, metafile, targetWidth, targetHeight);
  } else {
    out.Grey(result == IChangemarkSnapshotSource::kNotAllowed ? kSnapshotNotAllowed : kSnapshotFailed);
  }
  out.Par();
  out.Par();
}

bool SaveChangemarkReport(CRedlineableDisplayListApp& app, const ChangemarkReportOptions& options,
                          const DLString& path) {
  const std::string text = ZODChangemarkReport(app).Build(options).rtf;
  if (text.empty()) return false;
  kernel::AtomicFileWriter file(path.GetData());
  // The chain stops at the first failure, so Commit is reached only after every byte was written.
  return file.IsOpen() && file.Write(text.data(), text.size()) && file.Commit();
}

namespace {

HGLOBAL GlobalCopy(const void* data, size_t bytes, size_t extra) {
  // The clipboard needs movable memory. The block is zeroed, so the extra bytes behind the data
  // act as a terminator.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + extra);
  if (block == nullptr) return nullptr;
  void* target = GlobalLock(block);
  if (target == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, data, bytes);
  GlobalUnlock(block);
  return block;
}

// The clipboard takes the block; a block it refuses stays the caller's to free.
void Offer(UINT format, HGLOBAL block) {
  // After success the system owns the block, and it must not be freed here.
  if (block != nullptr && SetClipboardData(format, block) == nullptr) GlobalFree(block);
}

}  // namespace

bool CopyChangemarkReport(CRedlineableDisplayListApp& app, const ChangemarkReportOptions& options) {
  const ChangemarkReportText text = ZODChangemarkReport(app).Build(options);
  if (text.rtf.empty()) return false;
  // Both blocks exist before the clipboard is emptied, so a failure leaves it as it was.
  HGLOBAL rtf = GlobalCopy(text.rtf.data(), text.rtf.size(), 0);
  // CF_UNICODETEXT must end in a zero character, and GetLength does not count one, so one extra
  // character is asked for.
  HGLOBAL plain = GlobalCopy(text.plain.GetData(), sizeof(char16_t) * text.plain.GetLength(), sizeof(char16_t));
  // Opening comes last, so it is tried only when both blocks exist, and no failure here leaves the
  // clipboard open. The blocks still belong to this function and are freed.
  if (rtf == nullptr || plain == nullptr || !OpenClipboard(nullptr)) {
    if (rtf != nullptr) GlobalFree(rtf);
    if (plain != nullptr) GlobalFree(plain);
    return false;
  }
  EmptyClipboard();
  // The richer format goes first, because programs that walk the formats in order take the first
  // one they know.
  Offer(RegisterClipboardFormatW(u"Rich Text Format"), rtf);
  Offer(CF_UNICODETEXT, plain);
  CloseClipboard();
  return true;
}

}  // namespace OXU
