// PDF text to PdfItems: the lexer reads tokens straight from an engine stream's buffer (the
// cross-reference reader and the content interpreter use it too), the parser builds objects
// with the engine's limits and recovery rules. Writing is the items' own (pdftypes.h).
#pragma once

#include <cstdint>

namespace pdfengine {

class FFs;
class PdfDoc;
class PdfItem;

enum PdfToken {
  kTokEnd = 0,
  kTokMalformed = 1,
  kTokKeyword = 2,
  kTokNull = 3,
  kTokR = 4,
  kTokObj = 5,
  kTokEndObj = 6,
  kTokTrue = 7,
  kTokFalse = 8,
  kTokStream = 9,
  kTokEndStream = 10,
  kTokInteger = 11,
  kTokReal = 12,
  kTokName = 13,
  kTokString = 14,     // "(" consumed
  kTokHexString = 15,  // "<" consumed
  kTokDictStart = 16,
  kTokDictEnd = 17,
  kTokArrayStart = 18,
  kTokArrayEnd = 19,
};

constexpr int kPdfTokenBuffer = 128;
constexpr int kPdfMaxDepth = 128;

bool PdfLex_IsWhite(int c);
bool PdfLex_IsDelimiter(int c);

// The next token; names and keywords go to text (kPdfTokenBuffer bytes).
int PdfLex_NextToken(FFs* in, int32_t* integer, double* real, char* text);
int PdfLex_ReadName(FFs* in, char* text, int size);
int PdfLex_ReadNumber(FFs* in, int32_t* integer, double* real);
int PdfLex_ReadKeyword(FFs* in, char* text, int size);
// The reference look-ahead: an integer after at most 32 white-space bytes (its kind or 0), and
// the kind of the keyword that follows (1 when the next item starts with no letter, 0 at the end).
int PdfLex_ReadInt(FFs* in, int32_t* integer);
int PdfLex_PeekKeyword(FFs* in);

// One object from the stream's position (class operation 6 of PdfItem): a new reference, or
// null where a container ends (">>", "]") or an unterminated literal string ran out.
PdfItem* PdfItem_Parse(PdfDoc* doc, PdfItem* holder, FFs* in);
// One object from a text, with no holder; references are not recognised there.
PdfItem* PdfItem_ParseText(PdfDoc* doc, const char* text);

// The rest of a container or string after its opening token (class operation 6 of each).
PdfItem* PdfString_Parse(PdfDoc* doc, PdfItem* holder, FFs* in);
PdfItem* PdfHexString_Parse(PdfDoc* doc, PdfItem* holder, FFs* in);
PdfItem* PdfArray_Parse(PdfDoc* doc, PdfItem* holder, FFs* in);
PdfItem* PdfDictionary_Parse(PdfDoc* doc, PdfItem* holder, FFs* in, PdfItem* made = nullptr);

// A place in a stream to come back to after a look-ahead: inside the buffered window when no
// refill came between, else by seeking.
struct PdfLexMark {
  explicit PdfLexMark(FFs* in);
  void Restore();
  FFs* stream;
  int32_t position;
  uint8_t* pointer;
};

}  // namespace pdfengine
