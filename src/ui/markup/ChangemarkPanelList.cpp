/*
 * Builds the rows of a changemark list: Collect gathers the conversations, Sort orders them, and
 * Label drops those that miss a search term and words the rest. Label keeps the order it is given,
 * so sorting comes first and with the same key, or the bracketed texts would not follow the order
 * of the rows. ApplySearchText maintains the terms that Label takes. The steps share no state
 * beyond the vectors their caller passes on.
 */
#include "ui/markup/ChangemarkPanelList.h"

#include <algorithm>
#include <exception>

#include "foundation/TimeFormat.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"

namespace OXU {

namespace {

using QIV::Markup::Conversation;

// -1, 0 or 1 as a comes before, with or after b for one key.
int CompareKey(ListedConversation& a, ListedConversation& b, int key) {
  auto texts = [](const DLString& x, const DLString& y) {
    const int order = x.Compare(y.GetData());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  };
  // Comparing rather than subtracting keeps unsigned values, such as positions, from wrapping
  // round.
  auto numbers = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
  switch (key) {
    case kSortTitle: return texts(a.conversation.GetTitle(), b.conversation.GetTitle());
    case kSortAuthor: return texts(a.conversation.GetAuthor(), b.conversation.GetAuthor());
    case kSortDate: return numbers(a.conversation.GetLatestTime(), b.conversation.GetLatestTime());
    case kSortType: return texts(a.conversation.GetCurrentCategory(), b.conversation.GetCurrentCategory());
    case kSortState: return texts(a.conversation.GetCurrentState(), b.conversation.GetCurrentState());
    case kSortPosition: return numbers(a.position, b.position);
    // The arguments are swapped so that more replies come first: 5 in a against 2 in b gives -1,
    // and a goes ahead.
    default: return numbers(b.conversation.GetReplyCount(), a.conversation.GetReplyCount());
  }
}

// The keys compared, in order, for each sort key.
constexpr int kKeyOrders[7][7] = {
    {kSortTitle, kSortDate, kSortAuthor, kSortType, kSortState, kSortPosition, kSortReplies},
    {kSortAuthor, kSortDate, kSortTitle, kSortType, kSortState, kSortPosition, kSortReplies},
    {kSortDate, kSortTitle, kSortAuthor, kSortType, kSortState, kSortPosition, kSortReplies},
    {kSortType, kSortState, kSortReplies, kSortTitle, kSortDate, kSortAuthor, kSortPosition},
    {kSortState, kSortType, kSortReplies, kSortTitle, kSortDate, kSortAuthor, kSortPosition},
    {kSortPosition, kSortTitle, kSortDate, kSortAuthor, kSortType, kSortState, kSortReplies},
    {kSortReplies, kSortDate, kSortPosition, kSortTitle, kSortAuthor, kSortType, kSortState},
};

DLString Formatted(int32_t time, const DLString& format) {
  return DLString(System::TimeFormatLocal(time, format.GetData()).c_str());
}

}  // namespace

std::vector<ListedConversation> ChangemarkPanelList::Collect(ZODRedlineElementManager& manager) {
  std::vector<ListedConversation> conversations;
  ZODRedlineElementFilter filter;
  filter.AddElementTypes({kRedlineChangemark});
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  RedlineElementTour tour(&manager, &filter);
  uint32_t position = 0;
  // position advances for each element of the tour, even one the cast below skips, so it is a
  // unique place in the tour rather than an index into the result.
  for (CRedlineElement* element = tour.First(); element != nullptr; element = tour.Next(), ++position) {
    auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(element);
    if (changemark == nullptr) continue;
    ListedConversation listed{Conversation(changemark), position};
    try {
      listed.conversation.BindReplies();
    } catch (const std::exception&) {
      // A changemark outside a hosted document is listed without replies.
    }
    conversations.push_back(std::move(listed));
  }
  return conversations;
}

void ChangemarkPanelList::Sort(std::vector<ListedConversation>& conversations, int sortKey) {
  // The key picks a row of the table, so it is clamped: -1 sorts by the first row and 9 by the
  // last.
  const int* order = kKeyOrders[std::clamp(sortKey, 0, 6)];
  std::sort(conversations.begin(), conversations.end(), [order](ListedConversation& a, ListedConversation& b) {
    // Later keys only break ties: equal types are compared by state, then by reply count. Each row
    // holds kSortPosition, which differs between the conversations of one Collect, so no two of
    // them compare equal and std::sort, though not stable, gives one fixed order.
    for (int k = 0; k < 7; ++k)
      if (const int c = CompareKey(a, b, order[k]); c != 0) return c < 0;
    return false;
  });
}

// Stops at the first hit, trying the changemark's own texts, its creation date and then the
// replies one by one. Dates are put into dateFormat first, so a term is tested against the written
// date.
bool ChangemarkPanelList::MatchesTerm(Conversation& conversation, const DLString& term, const DLString& dateFormat,
                                      const TermMatcher& matches) {
  CRedlineChangemarkElement* changemark = conversation.Changemark();
  for (const DLString* text : {&conversation.GetTitle(), &conversation.GetComment(), &conversation.GetAuthor(),
                               &conversation.GetCurrentState(), &conversation.GetCurrentCategory()})
    if (matches(*text, term)) return true;
  if (matches(Formatted(changemark->GetCreationTime(), dateFormat), term)) return true;
  for (unsigned i = 0; i < conversation.GetReplyCount(); ++i) {
    const CRedlineChangemarkReplyElement* reply = conversation.GetReply(i);
    const DLString when = Formatted(reply->GetModificationTime(), dateFormat);
    for (const DLString* text : {&when, &reply->Reply, &reply->ReplyAuthor, &reply->StateOverride, &reply->CategoryOverride})
      if (matches(*text, term)) return true;
  }
  return false;
}

std::vector<ChangemarkListEntry> ChangemarkPanelList::Label(std::vector<ListedConversation>& conversations, int sortKey,
                                                            const std::vector<DLString>& terms,
                                                            const DLString& dateFormat, const TermMatcher& matches,
                                                            const DLString& blank) {
  std::vector<ChangemarkListEntry> entries;
  for (ListedConversation& listed : conversations) {
    Conversation& conversation = listed.conversation;
    // Each term must match somewhere, though not in the same field: "pump" may hit the title and
    // "open" the state. With no terms all_of is true and every conversation is listed.
    const bool listedForAll = std::all_of(terms.begin(), terms.end(), [&](const DLString& term) {
      return MatchesTerm(conversation, term, dateFormat, matches);
    });
    if (!listedForAll) continue;
    DLString key;
    switch (sortKey) {
      case kSortAuthor: key = conversation.GetAuthor(); break;
      case kSortDate: key = Formatted(conversation.Changemark()->GetCreationTime(), dateFormat); break;
      case kSortType: key = conversation.GetCurrentCategory(); break;
      case kSortState: key = conversation.GetCurrentState(); break;
      case kSortReplies: key = DLString(static_cast<int>(conversation.GetReplyCount())); break;
      default: key = conversation.GetTitle(); break;
    }
    DLString label;
    // An empty key gives the blank text alone, without the title. Otherwise keys other than title
    // and position go in brackets: state "Open" and title "Valve" give "[Open] Valve".
    if (key.GetLength() == 0) {
      label = blank;
    } else if (sortKey == kSortTitle || sortKey == kSortPosition) {
      label = key;
    } else {
      label = u"[";
      label += key;
      label += u"] ";
      label += conversation.GetTitle();
    }
    entries.push_back({conversation.Changemark(), label});
  }
  return entries;
}

// Empty text clears the terms in either mode. Otherwise a cumulative search adds to them and a
// plain one starts over: with "a" held, "b" leaves "a" and "b", or just "b". A term already held
// is not added twice.
void ChangemarkPanelList::ApplySearchText(std::vector<DLString>& terms, const DLString& text, bool cumulative) {
  if (!cumulative || text.GetLength() == 0) terms.clear();
  if (text.GetLength() == 0) return;
  const bool known = std::any_of(terms.begin(), terms.end(), [&](const DLString& term) { return term.Compare(text.GetData()) == 0; });
  if (!known) terms.push_back(text);
}

bool ChangemarkPanelList::NeedsWhiteText(COLORREF color) {
  const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  // Half the sum of the strongest and weakest channel is the lightness, from 0 to 255. Dark red
  // (128, 0, 0) gives 64 and needs white text; pure blue gives 127 and does not.
  return (std::max({r, g, b}) + std::min({r, g, b})) / 2 < 80;
}

}  // namespace OXU
