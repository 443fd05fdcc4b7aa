/*
 * Turns a loader's identification line into a name and four version numbers, and back into dotted
 * text. Parse strips the prefix, splits the rest at its last blank and hands the tail to a strict
 * number reader; the record is filled only once both halves are accepted.
 */
#include "displaylist/document/ZODLoaderVersionInfo.h"

namespace OXU {

namespace {

// Four numbers joined by dots, nothing else; each number fits comfortably in an int.
bool ParseFourPartVersion(const DLString& text, std::array<int, 4>& out) {
  // Nine digits reach at most 999999999, which an int holds, so the multiplication below cannot
  // overflow.
  constexpr int kMaxDigits = 9;
  std::array<int, 4> parts{};
  int part = 0;
  int digits = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c >= u'0' && c <= u'9') {
      if (++digits > kMaxDigits) return false;
      parts[part] = parts[part] * 10 + (c - u'0');
    } else if (c == u'.' && digits > 0 && part < 3) {
      ++part;
      digits = 0;
    } else {
      return false;
    }
  }
  // Rejects too few parts, as in "1.2.3", and a trailing dot, as in "1.2.3.".
  if (part != 3 || digits == 0) return false;
  out = parts;
  return true;
}

}  // namespace

bool ZODLoaderVersionInfo::Parse(const DLString& text) {
  const DLString prefix(kPrefix);
  if (text.GetLength() <= prefix.GetLength() || text.Left(prefix.GetLength()).Compare(kPrefix) != 0) return false;
  DLString rest = text.Right(text.GetLength() - prefix.GetLength());
  rest.Trim();
  // The name may hold blanks itself: the version is what follows the last one.
  int blank = -1;
  for (int i = rest.GetLength() - 1; i >= 0 && blank < 0; --i) {
    if (rest.GetAt(i) == u' ') blank = i;
  }
  if (blank <= 0) return false;
  std::array<int, 4> parsed{};
  if (!ParseFourPartVersion(rest.Mid(blank + 1, rest.GetLength() - blank - 1), parsed)) return false;
  DLString parsedName = rest.Left(blank);
  parsedName.Trim();
  if (parsedName.GetLength() == 0) return false;
  name = parsedName;
  version = parsed;
  return true;
}

DLString ZODLoaderVersionInfo::GetVersionText() const {
  DLString text;
  text.Format(u"%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
  return text;
}

// Names are compared only when the versions match.
bool ZODLoaderVersionInfo::operator==(const ZODLoaderVersionInfo& other) const {
  return version == other.version && name.Compare(other.name.GetData()) == 0;
}

}  // namespace OXU
