// What the changemark panel lists: the changemarks of the document with their replies, sorted by
// one of seven keys, kept when they match every search term, each under a label that leads with
// the sort key's value. Also the panel's rules for stepping through the list, for the search
// terms and for the state box's text colour.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/DLString.h"
#include "markup/model/Conversation.h"
#include "platform/wintypes.h"

namespace OXU {

class CRedlineChangemarkElement;
class ZODRedlineElementManager;

enum ChangemarkSortKey : int { kSortTitle, kSortAuthor, kSortDate, kSortType, kSortState, kSortPosition, kSortReplies };

// A changemark with its replies and its place among the document's changemarks.
struct ListedConversation {
  QIV::Markup::Conversation conversation;
  uint32_t position = 0;
};

struct ChangemarkListEntry {
  CRedlineChangemarkElement* changemark = nullptr;
  DLString label;
};

// Whether a text holds a search term (the search language, with the panel's options).
using TermMatcher = std::function<bool(const DLString& text, const DLString& term)>;

class ChangemarkPanelList {
 public:
  // The label of an empty key text.
  static constexpr unsigned kBlankString = 233;

  // The live changemarks of the manager in its order, replies bound.
  static std::vector<ListedConversation> Collect(ZODRedlineElementManager& manager);
  // By the key's order of the seven keys; texts by code unit, dates and positions ascending,
  // reply counts descending.
  static void Sort(std::vector<ListedConversation>& conversations, int sortKey);
  // The sorted conversations that match every term, labelled for the key; dates in the format.
  static std::vector<ChangemarkListEntry> Label(std::vector<ListedConversation>& conversations, int sortKey,
                                                const std::vector<DLString>& terms, const DLString& dateFormat,
                                                const TermMatcher& matches, const DLString& blank);
  // The changemark's texts, then each reply's, are tried until one holds the term.
  static bool MatchesTerm(QIV::Markup::Conversation& conversation, const DLString& term, const DLString& dateFormat,
                          const TermMatcher& matches);

  // The search box's text applied to the terms: without Cumulative (or with an empty text) the
  // terms start again; a new text joins them.
  static void ApplySearchText(std::vector<DLString>& terms, const DLString& text, bool cumulative);
  // Stepping with wrap-around; with nothing selected (-1) both go to the first item.
  static int NextIndex(int selected, int count) { return selected < 0 || selected + 1 >= count ? 0 : selected + 1; }
  static int PreviousIndex(int selected, int count) {
    return selected < 0 ? 0 : (selected == 0 ? count - 1 : selected - 1);
  }
  // A state colour darker than lightness 80 takes white text.
  static bool NeedsWhiteText(COLORREF color);
};

}  // namespace OXU
