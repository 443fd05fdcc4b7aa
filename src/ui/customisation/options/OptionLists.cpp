/*
 * Keeps most-recent-first lists in plain vectors and turns them into one separated text and back,
 * with no state between calls.
 */
#include "ui/customisation/options/OptionLists.h"

#include <algorithm>
#include <string_view>

namespace OXU::OptionLists {

void AddRecent(std::vector<DLString>& list, const DLString& value, int limit) {
  const auto same = std::find_if(list.begin(), list.end(), [&](const DLString& item) { return item.EqualsNoCase(value); });
  if (same == list.begin() && same != list.end()) return;
  if (same != list.end()) {
    // A move leaves the count as it was, so the limit plays no part here.
    list.erase(same);
    list.insert(list.begin(), value);
    return;
  }
  list.insert(list.begin(), value);
  if (limit >= 0 && static_cast<int>(list.size()) > limit) list.pop_back();
}

std::vector<DLString> Split(const DLString& text) {
  std::vector<DLString> items;
  const std::u16string_view view(text.GetData(), static_cast<size_t>(text.GetLength()));
  const std::u16string_view separator(kSeparator);
  size_t start = 0;
  for (;;) {
    // With "a<|><|>b<|>" the separators are found at 1, 4 and 8, giving "a", "" and "b"; start is
    // then 11, the whole length, so no fourth item follows.
    const size_t end = view.find(separator, start);
    if (end == std::u16string_view::npos) {
      if (start < view.size()) items.emplace_back(view.data() + start, static_cast<int>(view.size() - start));
      return items;
    }
    items.emplace_back(view.data() + start, static_cast<int>(end - start));
    start = end + separator.size();
  }
}

DLString Join(const std::vector<DLString>& items) {
  DLString text;
  for (size_t i = 0; i < items.size(); ++i) {
    // An empty list gives an empty text, which Split turns back into an empty list.
    if (i > 0) text += kSeparator;
    text += items[i];
  }
  return text;
}

}  // namespace OXU::OptionLists
