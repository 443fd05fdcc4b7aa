/*
 * Turns PDF text into objects in two stages: a lexer that peeks at one byte at a time to recognise
 * tokens, and a recursive parser that builds an item from them. PdfItem_Parse is the hub: it
 * passes strings, arrays and dictionaries to their own parsers, and the containers call back into
 * it with themselves as holder. A null item tells a container to stop, while errors travel as
 * exceptions and containers release what they have built on the way out. The kind of input stream
 * decides whether object references and definitions are recognised at all.
 */
#include "pdfengine/pdfdoc/pdflex.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsseekr.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

constexpr int kMaxName = 127;     // bytes kept, the "/" included
constexpr int kMaxNumber = 63;    // characters kept
constexpr int kMaxKeyword = 126;  // a longer keyword is malformed
// A reference with more white space than this between its parts is not recognised: after 33 spaces
// the first number is read as a plain integer.
constexpr int kLookAheadWhite = 32;

[[noreturn]] void Syntax() { RaiseError<PdfException>(PdfException::SyntaxError); }

// The end of input, a negative c, also gives -1, so callers need no separate test for it.
int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The quotes and the star belong to content operators such as T*, ' and ".
bool IsKeywordChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '"' || c == '\'' ||
         c == '*';
}

// "%d" of a text: the leading integer, clamped to 32 bits.
bool ScanInt(const char* text, int32_t* out) {
  errno = 0;
  char* end = nullptr;
  // strtoll saturates at the 64-bit limits, so even 60 digits end up clamped below: 99999999999
  // gives 2147483647.
  const long long value = std::strtoll(text, &end, 10);
  if (end == text) return false;
  *out = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
  return true;
}

int KeywordKind(const char* text) {
  static const struct {
    const char* text;
    int kind;
  } kKeywords[] = {{"R", kTokR},           {"obj", kTokObj},   {"endobj", kTokEndObj}, {"stream", kTokStream},
                   {"endstream", kTokEndStream}, {"true", kTokTrue}, {"false", kTokFalse}, {"null", kTokNull}};
  for (const auto& k : kKeywords) {
    if (std::strcmp(text, k.text) == 0) return k.kind;
  }
  return kTokKeyword;
}

// The parser's nesting count, undone on every way out (the refusal included: a guard that
// throws from its constructor is never destroyed).
struct DepthGuard {
  // A level is taken by each PdfItem_Parse call, including those that read a scalar or the closing
  // "]". Starting from zero, 127 nested arrays parse, while in the 128th the call for its first
  // element or its "]" is level 129 and is refused. Without a document the count is kept per
  // thread.
  DepthGuard(PdfDoc* d, FFs* in) : doc(d) {
    int32_t& depth = doc ? doc->ParseDepth() : gLooseDepth;
    if (++depth <= kPdfMaxDepth) return;
    --depth;
    std::string why = "arrays and dictionaries nested deeper than " + std::to_string(kPdfMaxDepth);
    // Streams made of several (a page's contents) know no offset; the caller names the page.
    if (const int32_t offset = in ? in->Tell() : -1; offset >= 0) why += " at offset " + std::to_string(offset);
    RaiseErrorMsg<PdfException>(PdfException::SyntaxError, why.c_str());
  }
  ~DepthGuard() {
    if (doc) --doc->ParseDepth();
    else --gLooseDepth;
  }
  PdfDoc* doc;
  static thread_local int32_t gLooseDepth;
};
thread_local int32_t DepthGuard::gLooseDepth = 0;

// Answers 1 for the document's own stream, -1 for an FFsSeekRel and 0 for other input. Any value
// but 0 turns on the look-ahead for "R" and "obj"; 1 also lets a dictionary turn out to be a
// stream.
int ParseMode(PdfDoc* doc, FFs* in) {
  if (doc && in == doc->GetStream()) return 1;
  if (gco_Cast<FFsSeekRel>(in)) return -1;
  return 0;
}

}  // namespace

bool PdfLex_IsWhite(int c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

// Zero is excluded by hand because strchr would match it against the string's terminator.
bool PdfLex_IsDelimiter(int c) { return c >= 0 && c != 0 && std::strchr("()<>[]{}/%", c) != nullptr; }

PdfLexMark::PdfLexMark(FFs* in) : stream(in), position(in->Tell()), pointer(in->ReadPtr) {}

void PdfLexMark::Restore() {
  // Within one window the read pointer moved as far as the position did.
  if (pointer && stream->ReadPtr && stream->ReadPtr >= pointer && stream->Tell() - position == stream->ReadPtr - pointer) {
    stream->ReadPtr = pointer;
    return;
  }
  if (!stream->Seek(position, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in PdfItem_Parse");
}

// Decodes #xx escapes, so "/A#20B" becomes "/A B". A bad escape marks the name malformed, but
// reading goes on to its end so that the next token starts in the right place. Bytes beyond the
// limit are consumed and dropped without an error.
int PdfLex_ReadName(FFs* in, char* text, int size) {
  // The "/" is the current byte.
  int n = 0;
  auto keep = [&](int c) {
    if (n < size - 1 && n < kMaxName) text[n++] = static_cast<char>(c);
  };
  keep(FFS_GetC(in));
  bool malformed = false;
  for (int c; (c = FFS_PeekC(in)) >= 0 && !PdfLex_IsWhite(c) && !PdfLex_IsDelimiter(c);) {
    FFS_GetC(in);
    if (c == '#') {
      const int h = FFS_PeekC(in);
      const int hv = HexValue(h);
      if (hv < 0) {
        malformed = true;
        // The byte after "#" was only peeked at, so the loop sees it again and can still stop
        // there if it is white space or a delimiter.
        continue;
      }
      FFS_GetC(in);
      const int l = FFS_PeekC(in);
      const int lv = HexValue(l);
      if (lv < 0) {
        malformed = true;
        continue;
      }
      FFS_GetC(in);
      keep(hv * 16 + lv);
    } else {
      keep(c);
    }
  }
  text[n] = 0;
  return malformed ? kTokMalformed : kTokName;
}

// Tolerates stray signs and dots by dropping them: "12-3" reads as 123 and "1.2.3" as 1.23. Other
// foreign characters make the token malformed, though it is still consumed to its end. Only the
// output that matches the returned kind is meaningful.
int PdfLex_ReadNumber(FFs* in, int32_t* integer, double* real) {
  char text[kMaxNumber + 1];
  int n = 0;
  bool dot = false, exponent = false, malformed = false;
  for (int c; (c = FFS_PeekC(in)) >= 0 && !PdfLex_IsWhite(c) && !PdfLex_IsDelimiter(c);) {
    FFS_GetC(in);
    if (c == 0) continue;
    if (c == '+' || c == '-') {
      // A sign is kept at the start or directly after an exponent letter.
      if (n != 0 && !(text[n - 1] == 'e' || text[n - 1] == 'E')) continue;
    } else if (c == '.') {
      if (dot) continue;
      dot = true;
    } else if (c == 'e' || c == 'E') {
      if (exponent) malformed = true;
      exponent = true;
    } else if (c < '0' || c > '9') {
      malformed = true;
    }
    if (n < kMaxNumber) text[n++] = static_cast<char>(c);
  }
  text[n] = 0;
  if (malformed) return kTokMalformed;
  if (!dot) {
    if (ScanInt(text, integer)) return kTokInteger;
  } else if (rt_scandouble(text, real)) {
    return kTokReal;
  }
  // A lone minus has no digits for ScanInt to read, yet it counts as the integer 0.
  if (std::strcmp(text, "-") == 0) {
    *integer = 0;
    return kTokInteger;
  }
  return kTokMalformed;
}

int PdfLex_ReadKeyword(FFs* in, char* text, int size) {
  int n = 0;
  bool malformed = false;
  for (int c; (c = FFS_PeekC(in)) >= 0 && !PdfLex_IsWhite(c) && !PdfLex_IsDelimiter(c);) {
    FFS_GetC(in);
    if (!IsKeywordChar(c)) malformed = true;
    // One character more than the limit is kept, so that a keyword of 127 characters fails the
    // length test below instead of passing as a shortened one.
    if (n < kMaxKeyword + 1 && n < size - 1) text[n++] = static_cast<char>(c);
    else malformed = true;
  }
  text[n] = 0;
  if (malformed || n > kMaxKeyword) return kTokMalformed;
  return KeywordKind(text);
}

// Consumes a whole name, number or keyword, but just the opening mark of a string or container,
// whose own parser then reads the rest. White space and comments before the token are skipped.
int PdfLex_NextToken(FFs* in, int32_t* integer, double* real, char* text) {
  text[0] = 0;
  for (;;) {
    int c = FFS_PeekC(in);
    if (c < 0) return kTokEnd;
    if (PdfLex_IsWhite(c)) {
      FFS_GetC(in);
      continue;
    }
    if (c == '%') {
      // Stops after the first CR or LF; the LF of a CR LF pair is then skipped as white space.
      while ((c = FFS_GetC(in)) >= 0 && c != '\r' && c != '\n') {
      }
      continue;
    }
    switch (c) {
      case '(': FFS_GetC(in); return kTokString;
      case '[': FFS_GetC(in); return kTokArrayStart;
      case ']': FFS_GetC(in); return kTokArrayEnd;
      case '<':
        FFS_GetC(in);
        if (FFS_PeekC(in) == '<') {
          FFS_GetC(in);
          return kTokDictStart;
        }
        return kTokHexString;
      case '>':
        FFS_GetC(in);
        if (FFS_PeekC(in) == '>') {
          FFS_GetC(in);
          return kTokDictEnd;
        }
        return kTokMalformed;
      case '/': return PdfLex_ReadName(in, text, kPdfTokenBuffer);
      // Since the byte stays in the stream, asking again gives the same token; a caller that loops
      // over tokens must consume it or stop. PdfItem_Parse stops with a syntax error.
      case '{': case '}': case ')': return kTokKeyword;  // not consumed, empty text
      default: break;
    }
    if (std::strchr("+-.0123456789", c)) return PdfLex_ReadNumber(in, integer, real);
    return PdfLex_ReadKeyword(in, text, kPdfTokenBuffer);
  }
}

namespace {
void SkipWhite(FFs* in, int limit) {
  for (int i = 0; i < limit; ++i) {
    const int c = FFS_PeekC(in);
    if (c < 0 || !PdfLex_IsWhite(c)) return;
    FFS_GetC(in);
  }
}
}  // namespace

// May consume a number and still answer 0, as for "2.5", so the caller needs a PdfLexMark to go
// back to.
int PdfLex_ReadInt(FFs* in, int32_t* integer) {
  SkipWhite(in, kLookAheadWhite);
  const int c = FFS_PeekC(in);
  if (c < 0 || !std::strchr("+-0123456789", c)) return 0;
  double real;
  const int kind = PdfLex_ReadNumber(in, integer, &real);
  return kind == kTokInteger ? kind : 0;
}

// Despite the peek, white space and the keyword itself are consumed; PdfItem_Parse undoes this
// through its mark when the keyword is neither "R" nor "obj".
int PdfLex_PeekKeyword(FFs* in) {
  SkipWhite(in, kLookAheadWhite);
  const int c = FFS_PeekC(in);
  if (c < 0) return 0;
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return 1;
  char text[kPdfTokenBuffer];
  return PdfLex_ReadKeyword(in, text, sizeof text);
}

// ---------------------------------------------------------------- parser

PdfItem* PdfItem_Parse(PdfDoc* doc, PdfItem* holder, FFs* in) {
  // Taken before any byte is read, so a refused level leaves the stream where it was.
  DepthGuard depth(doc, in);
  const int mode = ParseMode(doc, in);
  int32_t integer = 0;
  double real = 0;
  char text[kPdfTokenBuffer];
  PdfItem* item = nullptr;
  switch (PdfLex_NextToken(in, &integer, &real, text)) {
    case kTokEnd: RaiseError<PdfException>(PdfException::EOFError);
    case kTokNull: item = PdfNull::New(doc); break;
    case kTokTrue: item = PdfBoolean::New(doc, 1); break;
    case kTokFalse: item = PdfBoolean::New(doc, 0); break;
    case kTokReal: item = PdfDecimal::New(doc, real); break;
    case kTokName: item = PdfName::New(doc, text); break;
    // Strings and containers return directly because their parsers set the holder themselves; the
    // scalar cases go on to SetHolder at the end.
    case kTokString: return PdfString_Parse(doc, holder, in);
    case kTokHexString: return PdfHexString_Parse(doc, holder, in);
    case kTokDictStart:
      // In the document's own stream a dictionary may be the head of a stream object, so
      // PdfStream_Parse handles both.
      return mode == 1 ? PdfStream_Parse(doc, holder, in) : PdfDictionary_Parse(doc, holder, in);
    case kTokArrayStart: return PdfArray_Parse(doc, holder, in);
    // Either closing mark gives null, so an array also ends at ">>", and a dictionary at a "]"
    // found where a value should be.
    case kTokDictEnd:
    case kTokArrayEnd: return nullptr;
    case kTokInteger: {
      if (mode != 0) {
        // For "12 0 R" the look-ahead builds a reference to object 12, generation 0. For "[1 2 3]"
        // it reads 1 and 2, meets a digit instead of a keyword, and goes back to just after the 1,
        // so that 2 is parsed as an element of its own.
        PdfLexMark mark(in);
        int32_t second = 0;
        if (PdfLex_ReadInt(in, &second)) {
          const int keyword = PdfLex_PeekKeyword(in);
          if (keyword == kTokR) {
            item = PdfIndirect::New(doc, integer, second);
            break;
          }
          if (keyword == kTokObj) {
            // An object definition inside a container would be an object nobody holds.
            if (holder) Syntax();
            item = PdfItem_Parse(doc, holder, in);
            if (!item) Syntax();
            // An object number already present means one definition directly inside another, as in
            // "1 0 obj 2 0 obj"; renumbering it would hide the inner one.
            if (item->GetObjNum()) {
              item->Release();
              Syntax();
            }
            item->SetNumber(integer, static_cast<int16_t>(second));
            return item;
          }
        }
        mark.Restore();
      }
      item = PdfInteger::New(doc, integer);
      break;
    }
    case kTokKeyword:
      // Raised under its own code so that PdfArray_Parse can tell this operator from a real syntax
      // error and carry on.
      if (std::strcmp(text, "Tc") == 0) RaiseError<PdfException>(PdfException::FOPWorkaround);
      Syntax();
    default: Syntax();
  }
  item->SetHolder(holder);
  return item;
}

// Reads just the first object and ignores whatever follows it. The caller owns the result; the
// temporary stream is released on both ways out.
PdfItem* PdfItem_ParseText(PdfDoc* doc, const char* text) {
  FFsBuf* in = FFsBuf::New(text, static_cast<int32_t>(std::strlen(text)));
  PdfItem* item = nullptr;
  try {
    item = PdfItem_Parse(doc, nullptr, in);
  } catch (...) {
    in->Release();
    throw;
  }
  in->Release();
  return item;
}

PdfItem* PdfString_Parse(PdfDoc* doc, PdfItem* holder, FFs* in) {
  std::string bytes;
  // Counts open parentheses, the consumed one included, so balanced pairs need no escape:
  // "(a(b)c)" gives a(b)c.
  int nesting = 1;
  bool ended = false;
  auto put = [&](int c) { bytes.push_back(static_cast<char>(c)); };
  for (int c; !ended && (c = FFS_GetC(in)) >= 0;) {
    if (c == '(') {
      ++nesting;
      put(c);
    } else if (c == ')') {
      if (--nesting == 0) ended = true;
      else put(c);
    } else if (c == '\\') {
      c = FFS_GetC(in);
      if (c < 0) break;
      switch (c) {
        // A backslash before a line end joins the lines: neither goes into the string, and CR LF
        // counts as one line end.
        case '\n': break;
        case '\r':
          if (FFS_PeekC(in) == '\n') FFS_GetC(in);
          break;
        case 'b': put(8); break;
        case 'f': put(12); break;
        case 'n': put(10); break;
        case 'r': put(13); break;
        case 't': put(9); break;
        default:
          if (c >= '0' && c <= '7') {
            // Up to three octal digits make one byte: \101 gives 65, and \777 gives 511, cut to
            // 255 by the mask.
            int value = c - '0';
            for (int i = 0; i < 2; ++i) {
              const int d = FFS_PeekC(in);
              if (d < '0' || d > '7') break;
              FFS_GetC(in);
              value = value * 8 + (d - '0');
            }
            put(value & 0xFF);
          } else {
            // Any other escaped character stands for itself, which covers \( and \) without
            // touching the nesting count, and the doubled backslash.
            put(c);
          }
      }
    } else {
      put(c);
    }
  }
  PdfItem* item = nullptr;
  // The item is made only once the closing parenthesis was seen, so an unterminated string gives
  // null with nothing to release.
  if (ended) {
    PdfString* s = PdfString::New(doc, "", 0);
    s->StoreData(bytes.data(), static_cast<int32_t>(bytes.size()));
    if (bytes.empty()) s->SetLength(0);
    s->SetFlags(kPdfRawString, true);
    s->SetHolder(holder);
    item = s;
  }
  return item;
}

PdfItem* PdfHexString_Parse(PdfDoc* doc, PdfItem* holder, FFs* in) {
  std::string bytes;
  // Holds the first digit of a pair, or -1 when a new pair is due.
  int high = -1;
  {
    for (;;) {
      const int c = FFS_GetC(in);
      // Unlike a literal string, an unterminated hex string is an error. The item is not yet made
      // here, so there is nothing to release.
      if (c < 0) RaiseError<PdfException>(PdfException::EOFError);
      if (c == '>') break;
      if (PdfLex_IsWhite(c)) continue;
      const int v = HexValue(c);
      if (v < 0) Syntax();
      if (high < 0) {
        high = v;
      } else {
        bytes.push_back(static_cast<char>(high * 16 + v));
        high = -1;
      }
    }
  }
  // A missing last digit counts as zero: "<41B>" gives the bytes 0x41 and 0xB0.
  if (high >= 0) bytes.push_back(static_cast<char>(high * 16));
  PdfHexString* s = PdfHexString::New(doc, "", 0);
  s->StoreData(bytes.data(), static_cast<int32_t>(bytes.size()));
  if (bytes.empty()) s->SetLength(0);
  s->SetFlags(kPdfRawString, true);
  s->SetHolder(holder);
  return s;
}

PdfItem* PdfArray_Parse(PdfDoc* doc, PdfItem* holder, FFs* in) {
  PdfArray* array = PdfArray::New(doc);
  array->SetHolder(holder);
  array->SetFlags(kPdfBuilding, true);
  for (;;) {
    PdfItem* element = nullptr;
    try {
      element = PdfItem_Parse(doc, array, in);
    } catch (const EngineException& e) {
      // In "[(A) 5 Tc (B)]" the 5 is already in the array when Tc is met; it is removed, and the
      // array ends up holding (A) and (B).
      if (e.Name() == ErrorCode<PdfException>(PdfException::FOPWorkaround)) {
        // A text operator inside an array: its operand goes with it.
        if (array->Count() > 0) array->Remove(array->Count() - 1);
        continue;
      }
      array->Release();
      throw;
    } catch (...) {
      array->Release();
      throw;
    }
    if (!element) break;
    array->Append(element);
  }
  // Clearing kPdfChanged as well leaves an array that was merely read unmarked as changed.
  array->SetFlags(kPdfBuilding | kPdfChanged, false);
  return array;
}

// Fills made when one is given, else a new dictionary. On failure that reference is released in
// both cases, so a caller must not release made again after an exception.
PdfItem* PdfDictionary_Parse(PdfDoc* doc, PdfItem* holder, FFs* in, PdfItem* made) {
  PdfDictionary* dict = made ? made->AsDictionary() : PdfDictionary::New(doc);
  dict->SetHolder(holder);
  dict->SetFlags(kPdfBuilding, true);
  try {
    int32_t integer;
    double real;
    char key[kPdfTokenBuffer];
    for (;;) {
      const int token = PdfLex_NextToken(in, &integer, &real, key);
      if (token == kTokDictEnd) break;
      // ID ends the dictionary of an inline image in page content; the stream is left directly
      // after the keyword, before the image data.
      if (token == kTokKeyword && std::strcmp(key, "ID") == 0) break;
      if (token != kTokName) Syntax();
      PdfItem* value = PdfItem_Parse(doc, dict, in);
      // A closing mark in place of a value ends the dictionary, and the key read last is dropped:
      // "/A 1 /B >>" keeps only /A.
      if (!value) break;
      // In PDF a null value means the same as a missing key, so no entry is stored.
      if (value->IsNull()) {
        value->Release();
        continue;
      }
      dict->Put(key, value);
    }
  } catch (...) {
    dict->Release();
    throw;
  }
  dict->SetFlags(kPdfBuilding | kPdfChanged, false);
  return dict;
}

}  // namespace pdfengine
