/*
 * Scans a text once from left to right and collects the link addresses in it. At each position a
 * known prefix is tried first; otherwise an "@" makes the scan look both ways for an e-mail
 * address. After a link is found the scan resumes at its end, and that end is also the limit for
 * looking backwards, which keeps the results in text order and free of overlaps.
 */
#include "displaylist/document/LinkDetection.h"

#include <array>

namespace OXU {

namespace {

struct Scheme {
  std::u16string_view prefix;
  std::u16string_view targetPrefix;  // put before the address when it opens
};

// Prefixes must be lower case, because the comparison lowers only the text. None is the start of
// another, so their order does not affect the match.
constexpr std::array<Scheme, 5> kSchemes{{
    {u"http://", u""}, {u"https://", u""}, {u"ftp://", u""}, {u"mailto:", u""}, {u"www.", u"http://"}}};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsSpace(char16_t c) { return c <= u' ' || c == 0x00A0 || c == 0x2028 || c == 0x2029 || c == 0x3000; }

// `at` must not be beyond the end of the text, or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::u16string_view text, size_t at, std::u16string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[at + i]) != prefix[i]) return false;
  }
  return true;
}

// Characters that end an address outright (besides blanks).
bool EndsAddress(char16_t c) {
  return IsSpace(c) || c == u'<' || c == u'>' || c == u'"' || c == u'{' || c == u'}' || c == u'|' || c == u'\\' ||
         c == u'^' || c == u'`';
}
// Punctuation that closes the sentence rather than the address.
bool IsTrailingPunctuation(char16_t c) {
  return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u')' || c == u']' ||
         c == u'\'' || c == u'-';
}

bool IsMailLocalChar(char16_t c) {
  return IsAsciiLetterOrDigit(c) || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-';
}
bool IsMailDomainChar(char16_t c) { return IsAsciiLetterOrDigit(c) || c == u'.' || c == u'-'; }

// The end (exclusive) of an address starting at `from`, trailing punctuation left out.
size_t AddressEnd(std::u16string_view text, size_t from) {
  size_t end = from;
  while (end < text.size() && !EndsAddress(text[end])) ++end;
  while (end > from && IsTrailingPunctuation(text[end - 1])) --end;
  return end;
}

// An e-mail address around the "@" at `at`: [first, end) or false.
bool MailAddressAround(std::u16string_view text, size_t at, size_t floor, size_t& first, size_t& end) {
  first = at;
  while (first > floor && IsMailLocalChar(text[first - 1])) --first;
  while (first < at && text[first] == u'.') ++first;
  if (first == at) return false;
  end = at + 1;
  while (end < text.size() && IsMailDomainChar(text[end])) ++end;
  while (end > at + 1 && (text[end - 1] == u'.' || text[end - 1] == u'-')) --end;
  const std::u16string_view domain = text.substr(at + 1, end - at - 1);
  // The domain needs a dot that is not its first character: "joe@site" and "joe@.org" are refused.
  // An empty domain has no dot, so back() is not reached for it.
  const size_t dot = domain.find(u'.');
  return dot != std::u16string_view::npos && dot > 0 && domain.back() != u'.';
}

}  // namespace

std::vector<DetectedLink> FindLinksInText(std::u16string_view text) {
  std::vector<DetectedLink> links;
  size_t done = 0;  // nothing before this belongs to a further link
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wordStart = i == 0 || !IsAsciiLetterOrDigit(text[i - 1]);
    const Scheme* scheme = nullptr;
    if (wordStart) {
      for (const Scheme& candidate : kSchemes) {
        if (StartsWithNoCase(text, i, candidate.prefix)) {
          scheme = &candidate;
          break;
        }
      }
    }
    if (scheme) {
      const size_t end = AddressEnd(text, i);
      if (end > i + scheme->prefix.size()) {
        DetectedLink link{static_cast<int>(i), static_cast<int>(end - 1), DLString()};
        link.target = DLString(scheme->targetPrefix.data(), static_cast<int>(scheme->targetPrefix.size()));
        link.target += DLString(text.data() + i, static_cast<int>(end - i));
        links.push_back(std::move(link));
        // The loop's own increment then lands on `end`, the first character after the link.
        i = end - 1;
        done = end;
      }
      continue;
    }
    if (text[i] != u'@' || i < done) continue;
    size_t first = 0;
    size_t end = 0;
    if (!MailAddressAround(text, i, done, first, end)) continue;
    DetectedLink link{static_cast<int>(first), static_cast<int>(end - 1), DLString(u"mailto:")};
    link.target += DLString(text.data() + first, static_cast<int>(end - first));
    links.push_back(std::move(link));
    i = end - 1;
    done = end;
  }
  return links;
}

}  // namespace OXU
