// Serving pages: each page is its metafile's frame as the page, the graphic state and the
// reference to the metafile, made by the print component when first read; page names, the links
// of the link lists and the bookmarks of the bookmark lists.
#include <algorithm>
#include <array>
#include <cstdint>

#include "loader/BookmarkListFile.h"
#include "loader/XmlListFile.h"
#include "generator/ModuleFolders.h"
#include "loader/CFennick2DLApp.h"
#include "loader/LoaderRecordCodes.h"
#include "platform/gdi/EnhMetaFileApi.h"

namespace OXU {

namespace {

constexpr int kPageLinkKind = 2;
constexpr int kNewerHyperlinkVersion = 7;
constexpr float kLetterWidth = 8.5f;
constexpr float kLetterHeight = 11.0f;
// The print component's answer for a page it could not draw, whose metafile tells why.
constexpr int kPageShowsReason = 1;
constexpr size_t kReasonCapacity = 1024;

// The frame of the metafile's header; false when the file is not a readable metafile.
bool ReadFrame(const DLString& path, MetafileFrame& frame) {
  HENHMETAFILE metafile = GetEnhMetaFileW(path.GetData());
  if (!metafile) return false;
  ENHMETAHEADER header{};
  const bool read = GetEnhMetaFileHeader(metafile, sizeof header, &header) > 0;
  DeleteEnhMetaFile(metafile);
  if (!read) return false;
  frame = MetafileFrame{0, 0, static_cast<float>(header.rclFrame.right), static_cast<float>(header.rclFrame.bottom)};
  return frame.right > 0 && frame.bottom > 0;
}

// An integer of a link list: hexadecimal after "0x", else decimal; empty gives 0.
int LinkInteger(const DLString& text) {
  if (text.GetLength() > 2 && text.GetAt(0) == u'0' && (text.GetAt(1) == u'x' || text.GetAt(1) == u'X')) {
    int64_t value = 0;
    for (int i = 2; i < text.GetLength() && value <= INT32_MAX; ++i) {
      const char16_t c = text.GetAt(i);
      const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                        : c >= u'a' && c <= u'f' ? c - u'a' + 10
                        : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                 : -1;
      if (digit < 0) break;
      value = value * 16 + digit;
    }
    return static_cast<int>(value);
  }
  return text.ToInt();
}

}  // namespace

bool CFennick2DLApp::FindPage(int page, CFennickDocument*& document, int& within) const {
  if (page < 0) return false;
  int first = 0;
  for (const auto& candidate : documents_) {
    const int count = static_cast<int>(candidate->pageFiles.size());
    if (page < first + count) {
      document = candidate.get();
      within = page - first;
      return true;
    }
    first += count;
  }
  return false;
}

void CFennick2DLApp::ReadEmptyPage() {
  LoaderPageHeader header{nullptr, 1.0f, u"inches", 0, {0, 0, 0}, {255, 255, 255}, {0, 0, 1, 1, 1, 0, 0, 0},
                          {0, 0, kLetterWidth, kLetterHeight}};
  header.extents = header.extentValues;
  builder_.Send(TypeCode::kHeader, &header);
  SendVersionLine();
  builder_.Send(TypeCode::kEnd, nullptr);
}

bool CFennick2DLApp::ReadPage(int page, char16_t* pageName, int pageNameLength) {
  if (deferred_) {
    ReadEmptyPage();
    return true;
  }
  GetPageName(page, pageName, pageNameLength);
  builder_.ResetForPage();
  CFennickDocument* document = nullptr;
  int within = 0;
  if (!FindPage(page, document, within)) return false;
  const DLString path = document->pageFiles[static_cast<size_t>(within)];
  MakePageFile(*document, path);
  MetafileFrame frame;
  if (!ReadFrame(path, frame)) {
    builder_.SendLoaderMessage(Concat(u"Could not open emf file: ", path));
    return false;
  }
  builder_.BeginPage(frame.right - frame.left, frame.bottom - frame.top);
  builder_.InsertMetafile(path, document->pageRotations[static_cast<size_t>(within)], frame);
  SendVersionLine();
  builder_.Send(TypeCode::kEnd, nullptr);
  if (unlinkTempFiles_) DeleteWhenDone(path);
  return true;
}

bool CFennick2DLApp::GetPageName(int page, char16_t* buffer, int length) {
  if (!pageNamesSeen_) return false;
  CFennickDocument* document = nullptr;
  int within = 0;
  if (!FindPage(page, document, within)) return false;
  const auto named = document->pageNames.find(within);
  DLString name;
  if (named != document->pageNames.end()) {
    name = named->second;
  } else {
    name.Format(u"Page %d", page + 1);
  }
  if (!buffer || length < 1) return true;
  const int copied = std::min(name.GetLength(), length - 1);
  std::copy_n(name.GetData(), copied, buffer);
  buffer[copied] = u'\0';
  return true;
}

void CFennick2DLApp::MakePageFile(const CFennickDocument& document, const DLString& path) {
  if (!printPage_) return;
  std::array<char16_t, kReasonCapacity> reason{};
  if (printPage_(path.GetData(), reason.data(), static_cast<int>(reason.size())) != kPageShowsReason) return;
  reason.back() = u'\0';
  ReportWarning(kGenericPrintWarning, Concat(document.name, u": ", reason.data()));
}

void CFennick2DLApp::LoadBookmarks() {
  int first = 0;
  for (const auto& document : documents_) {
    if (document->bookmarkListFile.GetLength() > 0) {
      SendBookmarkList(document->bookmarkListFile, first,
                       [this](const DLBookmarkRecord& record) { return builder_.AddBookmark(record); });
    }
    first += static_cast<int>(document->pageFiles.size());
  }
}

void CFennick2DLApp::SendLinks() {
  int first = 0;
  for (const auto& document : documents_) {
    if (document->linkListFile.GetLength() > 0) SendLinks(*document, first);
    first += static_cast<int>(document->pageFiles.size());
  }
}

void CFennick2DLApp::SendLinks(const CFennickDocument& document, int firstPage) {
  CXMLTree tree;
  if (!ReadXmlListFile(tree, document.linkListFile)) return;
  const CXMLElement* top = &tree;
  const bool newer = builder_.GetHostVersion() > kNewerHyperlinkVersion;
  for (int i = 0; top && i < top->GetChildCount(); ++i) {
    const CXMLElement* link = top->GetChild(i);
    if (!link) continue;
    auto text = [link](int position) {
      const CXMLElement* child = position - 1 < link->GetChildCount() ? link->GetChild(position - 1) : nullptr;
      return child ? child->GetValue() : DLString();
    };
    auto integer = [&](int position, int missing) {
      return position - 1 < link->GetChildCount() ? LinkInteger(text(position)) : missing;
    };
    const int kind = integer(1, 0);
    const int page = integer(2, -1);
    DLString second = text(9);
    if (newer && kind == kPageLinkKind) second = DLString(LinkInteger(second) - page);
    const int documentPage = firstPage + page;
    const DLString pageFile = page >= 0 && page < static_cast<int>(document.pageFiles.size())
                                  ? document.pageFiles[static_cast<size_t>(page)]
                                  : DLString();
    const DLString first = text(8);
    const DLString third = text(10);
    DLLinkAreaRecord record{kind,
                            documentPage,
                            static_cast<float>(text(3).ToDouble()),
                            static_cast<float>(text(4).ToDouble()),
                            static_cast<float>(text(5).ToDouble()),
                            static_cast<float>(text(6).ToDouble()),
                            {integer(7, -1), 0},
                            first.GetData(),
                            second.GetData(),
                            third.GetData(),
                            pageFile.GetData()};
    builder_.AddHyperlink(record);
  }
}

}  // namespace OXU
