/*
 * Decides from the first bytes of a file whether it is marked Unicode text or XML, HTML or SVG.
 * LooksLikeMarkup takes the encoding from a byte-order mark, or guesses it without one, then
 * decodes the head and searches it in lower case.
 */
#include "foundation/AutoRecognizeText.h"

#include <algorithm>
#include <climits>

#include "foundation/DLString.h"
#include "foundation/TextEncodings.h"

namespace OXU::AutoRec {

namespace {

int ClampedCount(size_t count) { return static_cast<int>(std::min<size_t>(count, INT_MAX)); }

}  // namespace

bool StartsWithByteOrderMark(const uint8_t* bytes, size_t count) {
  int markLength = 0;
  return bytes && DetectByteOrderMark(bytes, ClampedCount(count), &markLength) != DLString::EncNone;
}

bool LooksLikeMarkup(MarkupKind kind, const uint8_t* bytes, size_t count) {
  if (!bytes || count == 0) return false;
  int markLength = 0;
  DLString::Encoding encoding = DetectByteOrderMark(bytes, ClampedCount(count), &markLength);
  if (encoding == DLString::EncNone) encoding = GuessTextEncoding(bytes, ClampedCount(count));
  if (encoding == DLString::EncNone) return false;
  DLString text;
  // Counts code units after the mark: 102 bytes with a 2-byte mark and 2-byte units give 50. An
  // incomplete last unit is dropped.
  const int units = ClampedCount((count - markLength) / TextEncodings::CodeUnitBytes(encoding));
  text.AppendMultiByte(reinterpret_cast<const char*>(bytes + markLength), units, encoding);
  const int examined = kind == MarkupKind::Html ? 256 : 1024;
  DLString head = text.Left(std::min(examined, text.GetLength()));
  head.MakeLower();
  switch (kind) {
    case MarkupKind::Xml:
      // An XML declaration also opens many SVG files, so a head with either tag is not reported as
      // plain XML.
      return head.Find(u"<?xml version=") >= 0 && head.Find(u"<html>") < 0 &&
             head.Find(u"<svg ") < 0;
    case MarkupKind::Html: return head.Find(u"<html>") >= 0;
    case MarkupKind::Svg: return head.Find(u"<svg ") >= 0;
  }
  return false;
}

}  // namespace OXU::AutoRec
