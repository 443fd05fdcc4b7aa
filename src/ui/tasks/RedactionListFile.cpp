/*
 * Turns a privacy list into lines of text and back. Saving asks each entry for its fields, joins
 * them and hands the encoded bytes to a writer. Loading decodes the file, cuts the text at line
 * feeds, splits each line into fields and lets a new entry judge them. Entries gather in a
 * separate list, which is copied over the caller's only after the last line has been accepted.
 */
#include "ui/tasks/RedactionListFile.h"

#include <string>

#include "platform/kernel/atomic_file_writer.h"
#include "ui/tasks/EncodedTextFile.h"

namespace OXU {

namespace {

bool NeedsQuotes(const std::u16string& field) { return field.find_first_of(u",\"") != std::u16string::npos; }

// No NUL and no half of a surrogate pair: bytes that are no text make no entry.
bool IsText(const DLString& line) {
  const int length = line.GetLength();
  for (int i = 0; i < length; ++i) {
    const char16_t c = line.GetAt(i);
    if (c == 0) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high half must be followed at once by a low half; the extra step then passes the pair,
      // or its low half would be met alone and refused.
      if (i + 1 >= length || line.GetAt(i + 1) < 0xDC00 || line.GetAt(i + 1) > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

// Adds the line's entry; false when the line is refused. A repeated entry is dropped.
bool ParseRedactionListLine(const DLString& line, IRedactionListItemManager& list) {
  std::vector<DLString> fields;
  if (!IsText(line) || !SplitRedactionListLine(line, fields)) return false;
  // The entry is added before its fields are checked, so a refused line leaves it in the list; the
  // caller must then discard that list, as ReadRedactionListText does.
  const int index = list.AddItem();
  if (!list.GetItem(index)->SetFields(fields)) return false;
  // The new entry is the last one, so the earlier of two equal entries stays and no other index
  // moves.
  if (list.IsDuplicate(index)) list.RemoveItem(index);
  return true;
}

}  // namespace

DLString JoinRedactionListFields(const std::vector<DLString>& fields) {
  std::u16string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += u',';
    std::u16string field(fields[i].GetData(), static_cast<size_t>(fields[i].GetLength()));
    if (!NeedsQuotes(field)) {
      line += field;
      continue;
    }
    // The field a,"b" is written as "a,""b""".
    line += u'"';
    for (char16_t c : field) {
      if (c == u'"') line += u'"';
      line += c;
    }
    line += u'"';
  }
  return DLString(line.data(), static_cast<int>(line.size()));
}

bool SplitRedactionListLine(const DLString& line, std::vector<DLString>& fields) {
  fields.clear();
  const std::u16string text(line.GetData(), static_cast<size_t>(line.GetLength()));
  // The entry kinds all refuse an empty set of fields, so a blank line makes the whole file a
  // kBadLine.
  if (text.empty()) return true;
  size_t i = 0;
  while (true) {
    std::u16string field;
    const size_t comma = text.find(u',', i);
    // A field opens with a quote in the quoted form only when the quote closes before a comma
    // or the end; otherwise, as files written without quoting have it, the quote is text.
    bool quoted = false;
    if (i < text.size() && text[i] == u'"') {
      // For "a,""b""",c the doubled quotes each add one quote and the single quote before the
      // comma closes: the fields are a,"b" and c.
      size_t j = i + 1;
      std::u16string inner;
      while (j < text.size()) {
        if (text[j] == u'"') {
          if (j + 1 < text.size() && text[j + 1] == u'"') {
            inner += u'"';
            j += 2;
            continue;
          }
          break;
        }
        inner += text[j++];
      }
      if (j >= text.size()) return false;  // never closed
      if (j + 1 < text.size() && text[j + 1] != u',') return false;
      field = inner;
      i = j + 1;
      quoted = true;
    }
    if (!quoted) {
      field = text.substr(i, comma == std::u16string::npos ? std::u16string::npos : comma - i);
      i = comma == std::u16string::npos ? text.size() : comma;
    }
    fields.emplace_back(field.data(), static_cast<int>(field.size()));
    if (i >= text.size()) return true;
    ++i;  // past the comma; one at the very end gives an empty last field
    // Without this the last field of "a," would be lost; ",,,," gives five empty fields.
    if (i == text.size()) {
      fields.emplace_back();
      return true;
    }
  }
}

bool SaveRedactionListFile(const DLString& path, const IRedactionListItemManager& list) {
  std::u16string text = u"\uFEFF";
  std::vector<DLString> fields;
  for (int i = 0; i < list.GetCount(); ++i) {
    list.GetItem(i)->GetFields(fields);
    const DLString line = JoinRedactionListFields(fields);
    text.append(line.GetData(), static_cast<size_t>(line.GetLength()));
    text += u'\n';
  }
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    // Low byte first, so the mark U+FEFF goes out as FF FE.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  kernel::AtomicFileWriter writer(path.GetData());
  // Commit is reached only after a complete write; a failed step skips the ones after it.
  return writer.IsOpen() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

ListFileResult LoadRedactionListFile(const DLString& path, IRedactionListItemManager& list) {
  DLString text;
  switch (ReadEncodedTextFile(path, kMaxListFileBytes, text)) {
    case TextFileRead::kUnreadable: return ListFileResult::kUnreadable;
    case TextFileRead::kTooLarge: return ListFileResult::kTooLarge;
    case TextFileRead::kRead: break;
  }
  return ReadRedactionListText(text, list);
}

ListFileResult ReadRedactionListText(const DLString& text, IRedactionListItemManager& list) {
  // MakeEmpty gives the same kind of list, which the cast in AssignFrom needs.
  std::unique_ptr<IRedactionListItemManager> loaded = list.MakeEmpty();
  const char16_t* data = text.GetData();
  const int length = text.GetLength();
  int start = 0;
  while (start < length) {
    int end = start;
    while (end < length && data[end] != u'\n') ++end;
    int lineEnd = end;
    if (end < length && lineEnd > start && data[lineEnd - 1] == u'\r') --lineEnd;
    if (!ParseRedactionListLine(DLString(data + start, lineEnd - start), *loaded)) return ListFileResult::kBadLine;
    // Text ending in a line feed stops here with start equal to length, so no empty last line is
    // parsed.
    start = end + 1;
  }
  list.AssignFrom(*loaded);
  return ListFileResult::kLoaded;
}

}  // namespace OXU
