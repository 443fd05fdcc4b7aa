// A redaction script in memory: an ordered list of entities, read from the text form or the
// XML form ("RedactionScript", version 3), validated and written as XML. Every operation
// reports through the RedactionScriptResult flag word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "markup/tools/RedactionScriptBounds.h"
#include "markup/tools/RedactionScriptEntities.h"

namespace OXU {

class CXMLElement;
class CXMLTree;

class CRedactionScriptBuilder {
 public:
  CRedactionScriptBuilder() = default;
  CRedactionScriptBuilder(const CRedactionScriptBuilder&) = delete;
  CRedactionScriptBuilder& operator=(const CRedactionScriptBuilder&) = delete;
  virtual ~CRedactionScriptBuilder() = default;

  // A new entity of the type with its defaults, appended; null for a code outside 0-11.
  CRedactionEntity* CreateEntity(int type);
  int GetEntityCount() const { return static_cast<int>(entities_.size()); }
  CRedactionEntity* GetEntity(int index) const;
  bool RemoveAt(int index);
  bool RemoveEntity(const CRedactionEntity* entity);

  // Both append to what is held; true when the builder then holds at least one entity. A file is
  // XML or text by its first markup (IsXmlScript). A script past its bounds
  // (RedactionScriptBounds), or whose characters cannot be read as written, is refused:
  // INVALID_SCRIPT_FORMAT, with a warning naming it, the reason and the line, and nothing of it
  // is held. XML that is not well formed (cut short, an end tag missing) is refused:
  // INVALID_XML_FORMAT, with the parser's warning naming the file and the line, and nothing of
  // it is held.
  bool ReadScriptFile(const DLString& path, int32_t& flags);
  bool ReadXmlScriptString(const DLString& text, int32_t& flags);
  // Writes nothing for an invalid script (the validation code is the answer); the file is
  // replaced only once the new one is complete.
  int32_t WriteXmlScript(const DLString& path);
  int32_t WriteXmlScriptString(DLString& text);
  // The OR of the entities' codes; invalid entities are removed when asked.
  int32_t ValidateAll(int32_t& warnings, bool removeInvalid);

  // The file read as an XML tree within the script bounds, external entities unresolved;
  // false when it is no XML or past its bounds.
  static bool ReadXmlTree(const DLString& path, CXMLTree& tree);
  // The entity type of an element name (without regard to case); -1 when none.
  static int FindEntityType(const DLString& name);
  bool ReadXml(const CXMLElement& root, int32_t& flags);
  void BuildXml(CXMLElement& root) const;

 private:
  // The lines of the text form, its characters read (RedactionScriptText).
  bool ReadTextScript(const std::u16string& text, RedactionScriptBounds& bounds);
  // A script past its bounds: the warning, the entities read from it dropped, and false.
  bool Refuse(const RedactionScriptBounds& bounds, const DLString& source, int firstRead, int32_t& flags);
  // The OR of the entities' validation codes, without removal.
  int32_t ValidateForWrite();

  std::vector<std::unique_ptr<CRedactionEntity>> entities_;
};

}  // namespace OXU
