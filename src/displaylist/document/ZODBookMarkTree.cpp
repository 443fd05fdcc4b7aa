/*
 * Keeps nested bookmarks as an owning tree and carries them to and from XML elements. Reading
 * recurses through ReadBookmark, which hands the attributes to ZODBookMark::SetProperties; writing
 * walks the same nesting and can renumber or drop pages on the way. The helpers work on plain
 * lists, so the top level and a bookmark's children are treated alike. AddChild, AddFirst and
 * AppendXml respect the read-only flag and tell the listener after the change, while ReadXml and
 * ShiftPages do neither.
 */
#include "displaylist/document/ZODBookMarkTree.h"

#include <cstring>

#include "foundation/Guid.h"
#include "foundation/XMLElement.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

// Bookmarks nest as deep as their file says; a limit keeps a hostile index from exhausting
// the stack.
constexpr int kMaxDepth = 64;

// Searches depth first, a bookmark before its children and those before its next sibling. If two
// bookmarks share a GUID, the first in that order is found.
ZODBookMark* FindIn(const std::vector<std::unique_ptr<ZODBookMark>>& list, const GUID& guid) {
  for (const auto& bookmark : list) {
    if (std::memcmp(&bookmark->guid, &guid, sizeof guid) == 0) return bookmark.get();
    if (ZODBookMark* found = FindIn(bookmark->GetChildren(), guid)) return found;
  }
  return nullptr;
}

// Children are tested on their own page, whether or not the parent moved. With from 3 and by 2, a
// bookmark on page 3 goes to 5 and its child on page 2 stays.
void ShiftPagesOf(const std::vector<std::unique_ptr<ZODBookMark>>& list, int from, int by) {
  for (const auto& bookmark : list) {
    if (bookmark->page >= from) bookmark->page += by;
    ShiftPagesOf(bookmark->GetChildren(), from, by);
  }
}

// Nine significant digits are enough for a float to read back as the same value.
DLString Number(double value) {
  DLString text;
  text.Format(u"%.9g", value);
  return text;
}

// Writes eight digits a word with single spaces between, going through unsigned so that negative
// words keep their bits: {1, -1} becomes "00000001 FFFFFFFF". ParseHexWords reads this form back.
DLString HexWords(const std::vector<int32_t>& words) {
  DLString text;
  for (size_t i = 0; i < words.size(); ++i) {
    DLString word;
    word.Format(i ? u" %08X" : u"%08X", static_cast<uint32_t>(words[i]));
    text += word;
  }
  return text;
}

// Stops at the limit, at the end of the text or at the first empty token, so the result may hold
// fewer words than asked for.
std::vector<int32_t> ParseHexWords(const DLString& text, int limit) {
  std::vector<int32_t> words;
  DLString token;
  for (int i = 0; static_cast<int>(words.size()) < limit && text.GetToken(token, i, u' ', 0, true); ++i) {
    if (token.GetLength() == 0) break;
    words.push_back(static_cast<int32_t>(wcstoul(token.GetData(), nullptr, 16)));
  }
  return words;
}

void WriteBookmark(CXMLElement& parent, const ZODBookMark& bookmark, const std::map<int, int>* map) {
  CXMLElement* target = &parent;
  // Without a map every bookmark is written under its own page number. With the map {4: 0}, a
  // bookmark on page 4 is written as page 0. One on page 2 is skipped, and target stays the
  // parent, so its children are attached there.
  if (!map || map->count(bookmark.page)) {
    const int page = map ? map->at(bookmark.page) : bookmark.page;
    target = parent.AddChild(u"Bookmark");
    target->AddAttribute(u"guid", System::GuidToHexString(bookmark.guid).GetData());
    target->AddAttribute(u"name", bookmark.name.GetData());
    target->AddAttribute(u"metadata", bookmark.metadata.GetData());
    target->AddAttribute(u"link", bookmark.link.GetData());
    target->AddAttribute(u"author", bookmark.author.GetData());
    target->AddAttribute(u"time", DLString(bookmark.time).GetData());
    target->AddAttribute(u"page", DLString(page).GetData());
    target->AddAttribute(u"action", DLString(bookmark.action).GetData());
    target->AddAttribute(u"filter", DLString(bookmark.filter).GetData());
    target->AddAttribute(u"layercount", DLString(bookmark.layerCount).GetData());
    target->AddAttribute(u"layermask", HexWords(bookmark.layerMask).GetData());
    target->AddAttribute(u"cx", Number(bookmark.centreX).GetData());
    target->AddAttribute(u"cy", Number(bookmark.centreY).GetData());
    target->AddAttribute(u"rotation", Number(bookmark.rotation).GetData());
    target->AddAttribute(u"width", Number(bookmark.width).GetData());
    target->AddAttribute(u"height", Number(bookmark.height).GetData());
  }
  for (const auto& child : bookmark.GetChildren()) WriteBookmark(*target, *child, map);
}

float Real(const CXMLElement& element, const char16_t* name) {
  return static_cast<float>(element.GetAttributeValue(name).ToDouble());
}

// Builds one bookmark and, below it, its children. Top-level elements come in at depth 1, so 64
// levels are kept and whatever is nested deeper is left out.
std::unique_ptr<ZODBookMark> ReadBookmark(const CXMLElement& element, int depth) {
  auto bookmark = std::make_unique<ZODBookMark>();
  const DLString& guid = element.GetAttributeValue(u"guid");
  try {
    if (guid.GetLength() > 0) System::Guid::StringToGuid(std::u16string(guid.GetData(), guid.GetLength()), bookmark->guid);
  } catch (...) {
    // A bookmark with an unreadable GUID keeps the new one it was made with.
  }
  const int layerCount = element.GetAttributeValue(u"layercount").ToInt();
  // Rounds up to whole words of 32 layers: 32 layers need 1 word, 33 need 2. A count of zero or
  // less gives no words, which makes ParseHexWords return an empty mask.
  const int maskWords = layerCount > 0 ? (layerCount + 31) / 32 : 0;
  const int32_t action = element.GetAttributeValue(u"action").ToInt();
  // The time passes through a double, which holds whole seconds exactly up to 2^53.
  bookmark->SetProperties(element.GetAttributeValue(u"name"), element.GetAttributeValue(u"metadata"),
                          element.GetAttributeValue(u"link"), element.GetAttributeValue(u"author"),
                          static_cast<int64_t>(element.GetAttributeValue(u"time").ToDouble()),
                          element.GetAttributeValue(u"page").ToInt(),
                          ParseHexWords(element.GetAttributeValue(u"layermask"), maskWords),
                          layerCount < 0 ? 0 : layerCount, Real(element, u"cx"), Real(element, u"cy"),
                          Real(element, u"rotation"), Real(element, u"width"), Real(element, u"height"),
                          element.GetAttributeValue(u"filter").ToUInt(), action);
  if (depth < kMaxDepth) {
    for (int i = 0; i < element.GetChildCount(); ++i) {
      const CXMLElement* child = element.GetChild(i);
      if (child->GetKind() == XMLNodeElement && child->GetName().EqualsNoCase(u"Bookmark"))
        bookmark->AddChild(ReadBookmark(*child, depth + 1));
    }
  }
  return bookmark;
}

}  // namespace

// The tree owns the child from here on. The pointer answered stays good when the lists grow, since
// they hold pointers and the bookmark itself does not move. When nothing is added the child is
// destroyed with the argument.
ZODBookMark* ZODBookMarkTree::AddChild(ZODBookMark* parent, std::unique_ptr<ZODBookMark> child) {
  if (readOnly_ || !child) return nullptr;
  ZODBookMark* added = nullptr;
  if (parent) {
    added = parent->AddChild(std::move(child));
  } else {
    topLevel_.push_back(std::move(child));
    added = topLevel_.back().get();
  }
  if (listener_) listener_->OnBookMarkTreeChanged(kChanged);
  return added;
}

ZODBookMark* ZODBookMarkTree::AddFirst(std::unique_ptr<ZODBookMark> bookmark) {
  if (readOnly_ || !bookmark) return nullptr;
  ZODBookMark* added = topLevel_.insert(topLevel_.begin(), std::move(bookmark))->get();
  if (listener_) listener_->OnBookMarkTreeChanged(kChanged);
  return added;
}

ZODBookMark* ZODBookMarkTree::FindByGuid(const GUID& guid) const { return FindIn(topLevel_, guid); }

void ZODBookMarkTree::WriteXml(CXMLElement& list, const std::map<int, int>* pageNumberMap) const {
  for (const auto& bookmark : topLevel_) WriteBookmark(list, *bookmark, pageNumberMap);
}

void ZODBookMarkTree::ReadXml(const CXMLElement& list) {
  // The old bookmarks are destroyed first, so pointers obtained from the tree earlier end here.
  topLevel_.clear();
  for (int i = 0; i < list.GetChildCount(); ++i) {
    const CXMLElement* child = list.GetChild(i);
    if (child->GetKind() == XMLNodeElement && child->GetName().EqualsNoCase(u"Bookmark"))
      topLevel_.push_back(ReadBookmark(*child, 1));
  }
}

void ZODBookMarkTree::AppendXml(const CXMLElement& list, int firstPage) {
  if (readOnly_) return;
  // The new bookmarks are read into a tree of their own so that the shift touches them and not the
  // ones already here. With firstPage 5, a bookmark on the package's page 0 lands on page 5. The
  // listener is told once for the whole batch, and not at all for an empty list.
  ZODBookMarkTree joining;
  joining.ReadXml(list);
  if (joining.IsEmpty()) return;
  joining.ShiftPages(0, firstPage);
  for (auto& bookmark : joining.topLevel_) topLevel_.push_back(std::move(bookmark));
  if (listener_) listener_->OnBookMarkTreeChanged(kChanged);
}

void ZODBookMarkTree::ShiftPages(int from, int by) { ShiftPagesOf(topLevel_, from, by); }

}  // namespace OXU
