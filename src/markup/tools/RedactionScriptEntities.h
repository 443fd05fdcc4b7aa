// The entities of a redaction script: each is one instruction of a stored redaction run (terms
// to redact, optionally by a box placed relative to each match; terms to un-redact; a search
// macro; all rasters; a colour; zones, peek-through zones and whole pages; an embedded markup
// document; the edge switch; a search limit region). Each reads and writes its XML element and
// validates itself into the result flag word.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class CXMLElement;
class CXMLTree;

// The result flag word of reading, validating, writing and running a script; bits are ORed.
enum RedactionScriptResult : int32_t {
  CANNOT_READ_FILE = 0x1,
  CANNOT_WRITE_FILE = 0x2,
  INVALID_SCRIPT_FORMAT = 0x4,
  INVALID_XML_FORMAT = 0x8,
  INVALID_PAGE_RANGE = 0x10,
  INVALID_PARAMETER = 0x20,
  MISSING_PARAMETER = 0x40,
  OVERWROTE_MATCH_WHOLE_WORD = 0x80,
  FUTURE_FORMAT = 0x100,
};

// The script format this system writes; later versions are not read.
constexpr int kRedactionScriptVersion = 3;

// Entity type codes, which index RedactionScriptElementNames.
enum RedactionEntityType : int {
  kRedactionCommandType = 0,
  kRedactionCommandZoneType = 1,
  kUnRedactionCommandType = 2,
  kMacroDefinitionType = 3,
  kRedactAllRastersType = 4,
  kRedactionColorType = 5,
  kRedactionZoneType = 6,
  kRedactionZonePeekThroughType = 7,
  kRedactPagesType = 8,
  kEmbeddedMarkupType = 9,
  kRedactionDrawEdgesType = 10,
  kLimitRedactionRegionType = 11,
  kRedactionEntityTypeCount = 12,
};

extern const char16_t* const RedactionScriptElementNames[kRedactionEntityTypeCount];

// Whether a search text is a pattern rather than plain words: bracketed, or holding a
// backslash that escapes something other than a backslash.
bool IsRegexSearchText(const DLString& text);

// Corners of a rectangle, as the zone relation names them.
enum RedactionCorner : int { kCornerLL = 0, kCornerLR = 1, kCornerUL = 2, kCornerUR = 3 };

class CRedactionCommand;
class CRedactionCommandZone;
class CUnRedactionCommand;
class CMacroDefinition;
class CRedactAllRasters;
class CRedactionColor;
class CRedactionZone;
class CRedactionZonePeekThrough;
class CRedactPages;
class CEmbeddedMarkup;
class CRedactionDrawEdges;
class CLimitRedactionRegion;

class CRedactionEntity {
 public:
  CRedactionEntity() = default;
  CRedactionEntity(const CRedactionEntity&) = delete;
  CRedactionEntity& operator=(const CRedactionEntity&) = delete;
  virtual ~CRedactionEntity() = default;
  virtual int GetType() const = 0;
  // Reads the element; false when the entity is unusable. Problems are ORed into flags.
  virtual bool ReadXml(const CXMLElement& element, int32_t& flags) = 0;
  virtual void WriteXml(CXMLElement& element) const = 0;
  // The entity's validation code; warnings go to the word.
  virtual int32_t Validate(int32_t* word) = 0;
  int32_t Validate() {
    int32_t scratch = 0;
    return Validate(&scratch);
  }
  virtual CRedactionCommand* AsRedactionCommand() { return nullptr; }
  virtual CRedactionCommandZone* AsRedactionCommandZone() { return nullptr; }
  virtual CUnRedactionCommand* AsUnRedactionCommand() { return nullptr; }
  virtual CMacroDefinition* AsMacroDefinition() { return nullptr; }
  virtual CRedactAllRasters* AsRedactAllRasters() { return nullptr; }
  virtual CRedactionColor* AsRedactionColor() { return nullptr; }
  virtual CRedactionZone* AsRedactionZone() { return nullptr; }
  virtual CRedactionZonePeekThrough* AsRedactionZonePeekThrough() { return nullptr; }
  virtual CRedactPages* AsRedactPages() { return nullptr; }
  virtual CEmbeddedMarkup* AsEmbeddedMarkup() { return nullptr; }
  virtual CRedactionDrawEdges* AsRedactionDrawEdges() { return nullptr; }
  virtual CLimitRedactionRegion* AsLimitRedactionRegion() { return nullptr; }
};

// The texts a redaction is made with: its reason (the comment), hyperlink and log note.
class RedactionNotes {
 public:
  void SetComment(const DLString& text) { comment_ = text; }
  void SetHyperlink(const DLString& text) { hyperlink_ = text; }
  void SetLogNote(const DLString& text) { logNote_ = text; }
  const DLString& GetComment() const { return comment_; }
  const DLString& GetHyperlink() const { return hyperlink_; }
  const DLString& GetLogNote() const { return logNote_; }

 protected:
  // "comment", "hyperlink" and "lognote": missing ones read empty, empty ones are not written.
  void ReadNotes(const CXMLElement& element);
  void WriteNotes(CXMLElement& element) const;

  DLString comment_;
  DLString hyperlink_;
  DLString logNote_;
};

// One search term of a command with its flags. The pattern flag lives in memory only.
struct RedactionTerm {
  DLString text;
  bool wholeWord = false;
  bool matchCase = false;
  bool isPattern = false;
};

class CRedactionCommand : public CRedactionEntity, public RedactionNotes {
 public:
  int GetType() const override { return kRedactionCommandType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CRedactionCommand* AsRedactionCommand() override { return this; }
  virtual const char16_t* GetElementName() const { return RedactionScriptElementNames[kRedactionCommandType]; }

  void AddTerm(const DLString& text, bool wholeWord, bool matchCase, bool isPattern);
  int GetTermCount() const { return static_cast<int>(terms_.size()); }
  // False, with the text emptied, outside the term list.
  bool GetTerm(int index, DLString& text, bool& wholeWord, bool& matchCase, bool& isPattern) const;

 protected:
  std::vector<RedactionTerm> terms_;
};

// Where a zone command places its box: size and anchor displacement as fractions of the page,
// the match corner that anchors it and the box corner that lies on the displaced anchor.
struct RedactionZoneRelation {
  float width = 0.0f;
  float height = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  int searchCorner = kCornerLL;
  int redactCorner = kCornerLL;
};

class CRedactionCommandZone : public CRedactionCommand {
 public:
  int GetType() const override { return kRedactionCommandZoneType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  CRedactionCommandZone* AsRedactionCommandZone() override { return this; }
  const char16_t* GetElementName() const override { return RedactionScriptElementNames[kRedactionCommandZoneType]; }
  const RedactionZoneRelation& GetRelation() const { return relation_; }
  void SetRelation(const RedactionZoneRelation& relation) { relation_ = relation; }

 private:
  RedactionZoneRelation relation_;
};

class CUnRedactionCommand : public CRedactionEntity {
 public:
  int GetType() const override { return kUnRedactionCommandType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CUnRedactionCommand* AsUnRedactionCommand() override { return this; }
  void AddTerm(const DLString& text, bool wholeWord);
  int GetTermCount() const { return static_cast<int>(terms_.size()); }
  bool GetTerm(int index, DLString& text, bool& wholeWord) const;

 private:
  std::vector<RedactionTerm> terms_;
};

class CMacroDefinition : public CRedactionEntity {
 public:
  int GetType() const override { return kMacroDefinitionType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CMacroDefinition* AsMacroDefinition() override { return this; }
  void SetName(const DLString& name) { name_ = name; }
  void SetDefinition(const DLString& definition) { definition_ = definition; }
  const DLString& GetName() const { return name_; }
  const DLString& GetDefinition() const { return definition_; }
  bool regex = false;
  bool simpleOnly = true;
  int32_t subExpression = 0;

 private:
  DLString name_;
  DLString definition_;
};

class CRedactAllRasters : public CRedactionEntity {
 public:
  int GetType() const override { return kRedactAllRastersType; }
  bool ReadXml(const CXMLElement&, int32_t&) override { return true; }
  void WriteXml(CXMLElement&) const override {}
  int32_t Validate(int32_t* word) override;
  CRedactAllRasters* AsRedactAllRasters() override { return this; }
};

class CRedactionColor : public CRedactionEntity {
 public:
  int GetType() const override { return kRedactionColorType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CRedactionColor* AsRedactionColor() override { return this; }
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

class CRedactPages : public CRedactionEntity, public RedactionNotes {
 public:
  // The page text that says none was given.
  static constexpr const char16_t* kInvalidPages = u"Invalid";

  int GetType() const override { return kRedactPagesType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CRedactPages* AsRedactPages() override { return this; }

  // Stores an empty text (every page) or one holding at least one page number; false, the
  // page text unchanged, otherwise.
  bool SetPages(const DLString& text);
  const DLString& GetPages() const { return pages_; }
  // The page indexes (from 0) the page text names for a document of that many pages.
  void GetPageList(int pageCount, std::vector<int>& out) const;

 protected:
  // The "pages" attribute; false (with its flag) when the entity is unusable by it.
  bool ReadPages(const CXMLElement& element, int32_t& flags);
  bool PagesMissing() const;

  DLString pages_ = DLString(kInvalidPages);
};

// Gives the record a page text that is a list of 1-based page numbers and ranges separated by
// commas ("1,3-5,9"; empty: every page). False, the record unchanged, for any other text: a
// recorded session replays only zones whose pages it can name.
bool ParsePageList(CRedactPages& record, const DLString& text);

class CRedactionZonePeekThrough : public CRedactPages {
 public:
  int GetType() const override { return kRedactionZonePeekThroughType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CRedactionZonePeekThrough* AsRedactionZonePeekThrough() override { return this; }
  // Stores isNDC; the rectangle (normalised) only when the page text is accepted.
  void SetZone(float left, float bottom, float right, float top, const DLString& pages, bool isNDC);
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool isNDC = false;

 protected:
  bool ReadZone(const CXMLElement& element, int32_t& flags);
  void WriteZone(CXMLElement& element) const;
  void Normalise();
};

class CRedactionZone : public CRedactionZonePeekThrough {
 public:
  int GetType() const override { return kRedactionZoneType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  CRedactionZone* AsRedactionZone() override { return this; }
};

class CEmbeddedMarkup : public CRedactionEntity {
 public:
  CEmbeddedMarkup();
  ~CEmbeddedMarkup() override;
  int GetType() const override { return kEmbeddedMarkupType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t* word) override;
  CEmbeddedMarkup* AsEmbeddedMarkup() override { return this; }
  // The markup document element (a copy of it).
  void SetTree(const CXMLElement& markup);
  const CXMLTree& GetTree() const { return *tree_; }

 private:
  std::unique_ptr<CXMLTree> tree_;
};

class CRedactionDrawEdges : public CRedactionEntity {
 public:
  int GetType() const override { return kRedactionDrawEdgesType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t*) override { return 0; }
  CRedactionDrawEdges* AsRedactionDrawEdges() override { return this; }
  bool drawEdges = true;
};

class CLimitRedactionRegion : public CRedactionEntity {
 public:
  int GetType() const override { return kLimitRedactionRegionType; }
  bool ReadXml(const CXMLElement& element, int32_t& flags) override;
  void WriteXml(CXMLElement& element) const override;
  int32_t Validate(int32_t*) override { return 0; }
  CLimitRedactionRegion* AsLimitRedactionRegion() override { return this; }
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  bool regionSet = true;
};

}  // namespace OXU
