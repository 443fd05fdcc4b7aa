// The system's string: a growable UTF-16 text buffer with the system's rules for numbers as
// text, narrow encodings, byte-to-text forms, fields and ranges, and path pieces.
//
// Lengths and indexes count UTF-16 code units. A string may have no buffer at all (fresh or
// emptied); every accessor that hands out its text allocates the one-character empty buffer
// first, so callers never see a null text. Results of ToMultiByte and of the scratch-returning
// calls (path pieces, UTF-16 copies with a mark) belong to the string and stay valid only until
// its next change. A string is not safe for concurrent use, not even for calls that look
// read-only (they may allocate inside the object).
#pragma once

#include <cstdint>
#include <list>
#include <vector>

struct GUID;

namespace OXU {

class DLString {
 public:
  // Narrow encodings; the values are stored in files and settings.
  enum Encoding : int32_t {
    EncNone = 0,     // not recognised: converted as ANSI
    EncANSI = 1,     // the system's code page (Windows-1252)
    EncUTF7 = 2,
    EncUTF8 = 3,
    EncUTF16LE = 4,
    EncUTF16BE = 5,
    EncUTF32LE = 6,
    EncUTF32BE = 7,
  };

  DLString() = default;
  DLString(const DLString& other);
  DLString(DLString&& other) noexcept;
  DLString(const char16_t* text);
  DLString(const char16_t* text, int n);
  DLString(const char* ansi);
  DLString(const char* ansi, int n);
  // The real as AppendReal writes it; invariant makes the decimal separator '.'.
  DLString(double value, bool invariant);
  explicit DLString(unsigned int value);
  explicit DLString(int value);
  explicit DLString(int64_t value);
  explicit DLString(bool value);
  virtual ~DLString();

  DLString& operator=(const char16_t* text);
  DLString& operator=(const DLString& other);
  DLString& operator=(DLString&& other) noexcept;
  DLString& operator=(const char* ansi);
  DLString& operator=(char16_t c);
  DLString& operator=(float value);
  DLString& operator=(double value);
  DLString& operator=(int value);
  DLString& operator=(bool value);

  void Empty(bool keepCaches = false);
  // Discards the text and hands out n + 1 zeroed characters (length n) for the caller to fill;
  // n <= 0 leaves the string without a buffer and returns null.
  char16_t* SetLength(int n);
  void FreeCaches();
  void FreeMultiByteCache();
  // Makes sure the scratch holds at least n + 1 characters; returns its size.
  int ReserveScratch(int n);

  // Access and comparison.
  char16_t* GetData();
  const char16_t* GetData() const;  // the text, or a shared empty text when there is no buffer
  int GetLength() const { return length_; }
  int GetSpare() const { return spare_; }
  char16_t GetAt(int i) const;  // 0 outside the text
  bool IsBlank() const;
  int Compare(const char16_t* text) const;
  bool operator<(const DLString& other) const;
  int CompareNoCase(const char16_t* text) const;
  int CompareNoCase(const char16_t* text, int n) const;
  bool EqualsNoCase(const char16_t* text) const;
  bool EqualsNoCase(const DLString& other) const;

  // Search.
  int Find(const char16_t* pattern) const;
  const char16_t* StartsWith(const char16_t* text) const;
  const char16_t* EndsWith(const char16_t* text) const;
  char16_t* RemovePrefixNoCase(const char16_t* text);

  // Editing.
  void Append(const char16_t* source, int n);
  // Lengthens the text by n characters left for the caller to write; returns the first of them.
  char16_t* Extend(int n);
  // Makes room for a text of n characters, so that growing to that length allocates nothing.
  void Reserve(int n);
  DLString& operator+=(const char16_t* text);
  DLString& operator+=(const DLString& other);
  DLString& operator+=(const char* ansi);
  DLString& operator+=(char byte);  // the character of the same number, 0-255
  DLString& operator+=(unsigned int value);
  DLString& operator+=(int value);
  // A char16_t would otherwise promote to int and append its decimal number: use Append.
  DLString& operator+=(char16_t) = delete;
  void AppendReal(double value);
  void AppendReal(float value);
  void AppendRealInvariant(double value);
  // len counts code units: bytes for ANSI, UTF-7 and UTF-8, 16-bit units for UTF-16, 32-bit
  // units for UTF-32.
  void AppendMultiByte(const char* bytes, int len, Encoding encoding);
  // Zero-terminated text whose byte-order mark (if any) names its encoding; ANSI without one.
  void AppendEncodedText(const unsigned char* bytes);
  void Insert(char16_t c, int i);
  void Delete(int i);
  void DeleteLeft(int n);
  void DeleteRight(int n);
  void Trim(bool start = true, bool end = true);
  void MakeLower();
  // U+2000..U+206F (but U+2015) become their OEM code-page equivalents (FoldPunctuation.h).
  void FoldPunctuationToOem();
  void Replace(char16_t from, char16_t to);
  int Replace(const char16_t* pattern, const char16_t* with);
  void ReplaceControlChars();
  void ToCRLF();
  void ToLF();
  void RemoveCR();

  // Substrings and lines.
  DLString Mid(int start, int count) const;
  DLString Left(int n) const;
  DLString Right(int n) const;
  DLString GetLine(int n) const;
  int GetLineCount() const;
  DLString GetTextLine(int n) const;

  // Fields and ranges.
  bool GetToken(DLString& out, int index, char16_t separator, char16_t quote,
                bool skipRepeated) const;
  static const char16_t* FindSeparator(const char16_t* p, char16_t separator, char16_t quote,
                                       bool skipRepeated);
  bool GetTokenAny(DLString& out, int index, const DLString& separators, char16_t* found) const;
  int ParseNumberRanges(std::list<int>& out, bool sort, bool unique, int min, int max,
                        bool* outOfRange) const;
  // How many numbers ParseNumberRanges gives for the same bounds, without making them: what a
  // caller holds against its budget before it asks for them.
  int64_t CountNumberRanges(int min, int max) const;
  // The piece before every separator (empty when two meet or the text starts with one), then
  // the rest after the last one unless it is empty; nothing for an empty text.
  void SplitToVector(const DLString& separator, std::vector<DLString>& list) const;

  // Numbers and Booleans.
  int ToInt() const;
  unsigned int ToUInt() const;
  double ToDouble() const;
  bool ToBool() const;
  // The GUID of the dashed, braced or bare form; a longer text is read by its last 32
  // characters. False, with out unchanged, when neither reads.
  bool ToGuid(GUID& out) const;

  // Narrow text and marks.
  const char* ToMultiByte(bool pathMode = false, Encoding encoding = EncANSI, bool mark = false);
  const char16_t* ToUTF16WithBOM();
  const char16_t* ToUTF16BEWithBOM();

  // Byte-to-text forms.
  const char16_t* EncodeBase64(const unsigned char* data, unsigned size);
  unsigned DecodeBase64(void* out, unsigned capacity) const;
  unsigned DecodeLegacyBinary(void* out, unsigned capacity) const;

  // Paths: '\' and '/' both separate; the piece getters answer into the scratch.
  void SplitPath(DLString* drive, DLString* folder, DLString* title, DLString* extension) const;
  const char16_t* MakePath(const char16_t* drive, const char16_t* folder, const char16_t* title,
                           const char16_t* extension);
  static bool PrefersForwardSlash(const char16_t* path);
  const char16_t* GetFolder();
  const char16_t* GetFileTitle();
  const char16_t* GetExtension();
  const char16_t* GetFileName();
  // The folder of the running module followed by name; empty when that path is unknown or
  // would not fit 1024 characters.
  void SetModuleFilePath(const char16_t* name);

  // Formatting, files and the clipboard. %s takes a char16_t text in Format and a narrow text in FormatA.
  const char16_t* Format(const char16_t* format, ...);
  const char* FormatA(const char* format, ...);
  bool WriteToFile(const char16_t* path, bool utf16);
  // Replaces the text by the clipboard's text of the named registered format (Unicode text
  // without a name, ANSI text when only that is there), with LF line ends; empty when none.
  void GetFromClipboard(const char16_t* formatName = nullptr);
  // Puts the text, changed to CR LF line ends, on the clipboard under the named format (Unicode
  // text without a name); nothing for an empty string.
  void CopyToClipboard(const char16_t* formatName = nullptr);

 private:
  void AppendGrown(const char16_t* source, int n, bool strictSpare);
  void AssignText(const char16_t* text);
  void TakeFields(DLString& other) noexcept;
  void ResetFields() noexcept;
  void FreeScratch();
  const char16_t* SetScratch(const DLString& text);
  bool ContainsPointer(const char16_t* p, const char16_t* begin, int count) const;

  char16_t* buffer_ = nullptr;
  char* narrow_ = nullptr;
  int32_t length_ = 0;
  int32_t spare_ = 0;
  uint32_t narrowSize_ = 0;
  bool narrowPathMode_ = false;
  Encoding narrowEncoding_ = EncNone;
  bool narrowMark_ = false;
  char16_t* scratch_ = nullptr;
  uint32_t scratchSize_ = 0;
};

// Encoding named by a leading byte-order mark; EncNone and markLength 0 without one.
// available < 0 counts as 4.
DLString::Encoding DetectByteOrderMark(const unsigned char* bytes, int available,
                                       int* markLength);
// Encoding guessed for text without a mark.
DLString::Encoding GuessTextEncoding(const unsigned char* bytes, int n);
// Splits a line into runs in display order, each with its characters' advances; true when the
// text holds a right-to-left character.
bool SplitBidiRuns(const DLString& text, const float* advances, std::vector<DLString>& runs,
                   std::vector<std::vector<float>>& runAdvances);
// Value of hexadecimal digit pairs (hi * 16 + lo for each pair); nothing is validated.
int ParseHexByte(const char16_t* digits, int count);

}  // namespace OXU

// True when the whole text is "true" in any letter case.
bool IsTrueText(const char16_t* text);
