/*
 * Reads redaction scripts into an ordered list of entities and writes that list back as XML. A
 * script arrives as a file or a string; RedactionScriptBounds admits or refuses it, and then
 * either the XML reader or the line reader makes entities through CreateEntity. Problems are
 * gathered as bits in flags, and a refusal cuts the list back to its length before the read, so
 * entities from earlier reads stay. Writing validates the whole list first and builds the XML tree
 * only when no entity reports a code.
 */
#include "markup/tools/CRedactionScriptBuilder.h"

#include <algorithm>
#include <string>
#include <unistd.h>

#include "foundation/FileIO.h"
#include "foundation/VirtualFile.h"
#include "foundation/XMLInput.h"
#include "foundation/XMLTree.h"
#include "markup/tools/RedactionScriptText.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

// The static casts in ReadTextScript rely on this pairing of type number and class. A number
// without a class gives null, which CreateEntity passes on without touching the list.
std::unique_ptr<CRedactionEntity> NewEntity(int type) {
  switch (type) {
    case kRedactionCommandType: return std::make_unique<CRedactionCommand>();
    case kRedactionCommandZoneType: return std::make_unique<CRedactionCommandZone>();
    case kUnRedactionCommandType: return std::make_unique<CUnRedactionCommand>();
    case kMacroDefinitionType: return std::make_unique<CMacroDefinition>();
    case kRedactAllRastersType: return std::make_unique<CRedactAllRasters>();
    case kRedactionColorType: return std::make_unique<CRedactionColor>();
    case kRedactionZoneType: return std::make_unique<CRedactionZone>();
    case kRedactionZonePeekThroughType: return std::make_unique<CRedactionZonePeekThrough>();
    case kRedactPagesType: return std::make_unique<CRedactPages>();
    case kEmbeddedMarkupType: return std::make_unique<CEmbeddedMarkup>();
    case kRedactionDrawEdgesType: return std::make_unique<CRedactionDrawEdges>();
    case kLimitRedactionRegionType: return std::make_unique<CLimitRedactionRegion>();
    default: return nullptr;
  }
}

bool StartsWith(const DLString& line, const char16_t* directive) {
  const int length = static_cast<int>(std::char_traits<char16_t>::length(directive));
  return line.GetLength() >= length && std::char_traits<char16_t>::compare(line.GetData(), directive, length) == 0;
}

// The rest of a directive line without leading white space, or a single blank when empty.
DLString DirectiveText(const DLString& line, const char16_t* directive) {
  const int skip = static_cast<int>(std::char_traits<char16_t>::length(directive));
  // "!redact!  Names" skips 8 characters and, once trimmed, leaves "Names". The directive must
  // already have been matched by StartsWith, or the length could go negative.
  DLString rest(line.GetData() + skip, line.GetLength() - skip);
  rest.Trim(true, false);
  // The blank matters to ReadTextScript, which takes an empty text to mean that no directive has
  // been seen yet.
  return rest.GetLength() == 0 ? DLString(u" ") : rest;
}

// The XML form is read whole or not at all: a script cut short or missing an end tag is refused
// with the parser's message and line, never run for the commands read before the damage.
bool ParseTree(CXMLTree& tree, const DLString& path, RedactionScriptBounds& bounds) {
  System::FileIOBuffered io;
  bounds.WatchLines(&tree);
  const bool read = tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, true, &bounds, XMLReading::kWellFormed});
  // Cleared on success and failure alike, because in ReadScriptFile the bounds outlive the tree.
  bounds.WatchLines(nullptr);
  return read;
}

// The bytes of a script file, at most one past the size bound (the bounds were asked first);
// false when it cannot be read.
bool ReadScriptBytes(const DLString& path, std::string& bytes) {
  OXU_FILE* file = VFileOpen(path.GetData(), u"rb");
  if (file == nullptr) return false;
  bytes.clear();
  char chunk[65536];
  size_t read = 0;
  while ((read = VFileRead(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, read);
    // The size is tested after each append, so the result may pass the bound by up to one chunk of
    // 65536 bytes. This also stops a file that grows after it was admitted.
    if (bytes.size() > static_cast<size_t>(RedactionScriptBounds::kMaxBytes)) break;
  }
  VFileClose(file);
  return true;
}

// An existing file that may not be written.
bool IsReadOnlyTarget(const DLString& path) {
  const std::string name = kernel::ToUtf8(std::u16string_view(path.GetData(), path.GetLength()));
  // A path that does not exist is not read-only, so a new script can still be created there.
  return ::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0;
}

}  // namespace

// The list owns the entity. The returned pointer survives growth of the list but ends when the
// entity is removed, by validation or a refusal as well.
CRedactionEntity* CRedactionScriptBuilder::CreateEntity(int type) {
  std::unique_ptr<CRedactionEntity> entity = NewEntity(type);
  if (!entity) return nullptr;
  entities_.push_back(std::move(entity));
  return entities_.back().get();
}

CRedactionEntity* CRedactionScriptBuilder::GetEntity(int index) const {
  return index >= 0 && index < GetEntityCount() ? entities_[static_cast<size_t>(index)].get() : nullptr;
}

bool CRedactionScriptBuilder::RemoveAt(int index) {
  if (GetEntity(index) == nullptr) return false;
  entities_.erase(entities_.begin() + index);
  return true;
}

bool CRedactionScriptBuilder::RemoveEntity(const CRedactionEntity* entity) {
  // Matched by address, not by content. Erasing destroys the entity, so the caller's pointer is
  // dead after a true result.
  const auto found = std::find_if(entities_.begin(), entities_.end(), [&](const auto& e) { return e.get() == entity; });
  if (found == entities_.end()) return false;
  entities_.erase(found);
  return true;
}

int CRedactionScriptBuilder::FindEntityType(const DLString& name) {
  // The index in the name table is the type number itself, so the table must stay in the order of
  // the type constants.
  for (int type = 0; type < kRedactionEntityTypeCount; ++type)
    if (name.EqualsNoCase(RedactionScriptElementNames[type])) return type;
  return -1;
}

// --- Reading ---

// The form is told by the file's first markup (IsXmlScript), never by trying one and then the
// other: a text script is no XML that failed, and an XML script that fails is refused.
bool CRedactionScriptBuilder::ReadScriptFile(const DLString& path, int32_t& flags) {
  flags = 0;
  // Marks where this read begins. With 3 entities already held and 2 added before a refusal,
  // Refuse cuts the list back to 3.
  const int before = GetEntityCount();
  RedactionScriptBounds bounds;
  std::string bytes;
  if (!bounds.AdmitFile(path)) return Refuse(bounds, path, before, flags);
  if (!ReadScriptBytes(path, bytes)) {
    flags |= INVALID_SCRIPT_FORMAT;
    // The result tells whether the builder holds entities at all, earlier ones included. It can be
    // true after a failed read, so the caller has to look at flags too.
    return GetEntityCount() > 0;
  }
  if (IsXmlScript(bytes)) {
    CXMLTree tree;
    // The parser opens the path again; the bytes read above serve only to tell the form.
    if (bounds.AdmitEncoding(path) && ParseTree(tree, path, bounds)) return ReadXml(tree, flags);
    // A refusal by the bounds and malformed XML part here. Neither has made entities yet, since
    // ReadXml runs only on a tree that parsed.
    if (bounds.IsRefused()) return Refuse(bounds, path, before, flags);
    flags |= INVALID_XML_FORMAT;
    return GetEntityCount() > 0;
  }
  std::u16string text;
  ScriptTextProblem problem;
  // A decoding problem is recorded in the bounds, so the line reader is skipped and the refusal
  // below deals with it.
  if (!DecodeScriptText(bytes, text, problem)) bounds.RefuseText(problem);
  if (!bounds.IsRefused() && !ReadTextScript(text, bounds)) flags |= INVALID_SCRIPT_FORMAT;
  if (bounds.IsRefused()) return Refuse(bounds, path, before, flags);
  int32_t warnings = 0;
  // Removes entities that do not validate, over the whole list and not just those of this file.
  // Their codes still reach flags, while the warnings are dropped.
  flags |= ValidateAll(warnings, true);
  return GetEntityCount() > 0;
}

bool CRedactionScriptBuilder::ReadXmlTree(const DLString& path, CXMLTree& tree) {
  RedactionScriptBounds bounds;
  return bounds.AdmitFile(path) && bounds.AdmitEncoding(path) && ParseTree(tree, path, bounds);
}

bool CRedactionScriptBuilder::ReadXmlScriptString(const DLString& text, int32_t& flags) {
  flags = 0;
  RedactionScriptBounds bounds;
  CXMLTree tree;
  ScriptTextProblem problem;
  if (!CheckScriptCharacters(std::u16string_view(text.GetData(), text.GetLength()), problem))
    bounds.RefuseText(problem);
  if (bounds.AdmitText(text)) {
    CXMLInString input(text);
    bounds.WatchLines(&tree);
    const bool read = tree.Read(input, &bounds, XMLReading::kWellFormed);
    bounds.WatchLines(nullptr);
    if (read) return ReadXml(tree, flags);
  }
  // Nothing has been added at this point, so the current count is passed and the list keeps its
  // length.
  if (bounds.IsRefused()) return Refuse(bounds, DLString(u"the script text"), GetEntityCount(), flags);
  flags = INVALID_XML_FORMAT;
  return false;
}

bool CRedactionScriptBuilder::Refuse(const RedactionScriptBounds& bounds, const DLString& source, int firstRead,
                                     int32_t& flags) {
  bounds.WarnRefused(source);
  // The first index to drop must not exceed the present count, as a larger one would append null
  // entries.
  entities_.resize(static_cast<size_t>(firstRead));
  flags |= INVALID_SCRIPT_FORMAT;
  return false;
}

bool CRedactionScriptBuilder::ReadXml(const CXMLElement& root, int32_t& flags) {
  bool knownSeen = false;
  if (!root.GetName().EqualsNoCase(u"RedactionScript")) {
    flags |= INVALID_SCRIPT_FORMAT;
  } else if (root.GetAttributeValue(u"version").GetLength() != 0 &&
             root.GetAttributeValue(u"version").ToInt() > kRedactionScriptVersion) {
    flags |= FUTURE_FORMAT;
  } else {
    for (int i = 0; i < root.GetChildCount(); ++i) {
      const CXMLElement* child = root.GetChild(i);
      if (child->GetKind() != XMLNodeElement) continue;
      const int type = FindEntityType(child->GetName());
      // Unknown elements are skipped without a flag, so a script that mixes known and unknown ones
      // still yields the known.
      if (type < 0) continue;
      knownSeen = true;
      CRedactionEntity* entity = CreateEntity(type);
      // The entity was just appended, so the last index is its own. It still counts as a known
      // element, even though it is dropped.
      if (!entity->ReadXml(*child, flags)) RemoveAt(GetEntityCount() - 1);
    }
  }
  // Also reached with a wrong root or a newer version, so those cases carry this flag beside their
  // own.
  if (!knownSeen) flags |= INVALID_XML_FORMAT;
  return GetEntityCount() > 0;
}

// Keeps three things from line to line: the last entity made, the text of its directive, and
// whether a macro still waits for its definition. Lines before the first directive find no entity
// and are passed over. The result is false when no entity was added.
bool CRedactionScriptBuilder::ReadTextScript(const std::u16string& text, RedactionScriptBounds& bounds) {
  const int before = GetEntityCount();
  CRedactionEntity* last = nullptr;
  DLString current;
  bool inDefinition = false;
  int lineNumber = 0;
  // Lines end at a line feed, a carriage return and line feed, or a carriage return alone, as
  // the decoding counts them.
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    // Blank lines are counted too, so the number given to the bounds matches the line in the file.
    ++lineNumber;
    DLString line(text.data() + at, static_cast<int>(end - at));
    // For "a\r\nb" the first line ends at 1 and the next starts at 3; with a lone "\r" it would
    // start at 2. After the last line the position passes the end and the loop stops.
    at = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    line.Trim(true, true);
    if (line.GetLength() == 0) continue;
    // A line is taken whole, never cut into terms; every directive and every term line is a
    // step (or a macro's definition, no more).
    if (!bounds.AdmitLine(line.GetLength(), lineNumber) || !bounds.ChargeStep(lineNumber)) break;
    // The closing exclamation mark is part of the comparison, so "!redactallrasters!" does not
    // match here. The match is exact in case.
    if (StartsWith(line, u"!redact!")) {
      auto* command = static_cast<CRedactionCommand*>(CreateEntity(kRedactionCommandType));
      inDefinition = false;
      current = DirectiveText(line, u"!redact!");
      command->SetComment(current);
      last = command;
    } else if (StartsWith(line, u"!redactallrasters!")) {
      inDefinition = false;
      current = u" ";
      // Later lines without a directive are ignored after this one, because the last entity is not
      // a command that takes terms.
      last = CreateEntity(kRedactAllRastersType);
    } else if (StartsWith(line, u"!define!")) {
      auto* macro = static_cast<CMacroDefinition*>(CreateEntity(kMacroDefinitionType));
      inDefinition = true;
      current = DirectiveText(line, u"!define!");
      macro->SetName(current);
      last = macro;
    } else if (current.GetLength() != 0 && last != nullptr) {
      if (inDefinition) {
        if (CMacroDefinition* macro = last->AsMacroDefinition()) macro->SetDefinition(line);
        // Only the first line after "!define!" becomes the definition. Further ones fall through
        // to the type test below and are ignored until the next directive.
        inDefinition = false;
      } else if (last->GetType() == kRedactionCommandType) {
        last->AsRedactionCommand()->AddTerm(line, false, false, false);
      }
    }
  }
  return GetEntityCount() > before;
}

// --- Validation and writing ---

int32_t CRedactionScriptBuilder::ValidateAll(int32_t& warnings, bool removeInvalid) {
  warnings = 0;
  int32_t codes = 0;
  // The index moves on only when the entity stays. If entity 1 of 3 is erased, the former entity 2
  // takes its place and is checked next.
  for (size_t i = 0; i < entities_.size();) {
    int32_t word = 0;
    const int32_t code = entities_[i]->Validate(&word);
    warnings |= word;
    codes |= code;
    if (code != 0 && removeInvalid) {
      entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  return codes;
}

// Unlike ValidateAll this removes nothing; a single code stops the write and the list stays as it
// was.
int32_t CRedactionScriptBuilder::ValidateForWrite() {
  int32_t codes = 0;
  for (const auto& entity : entities_) codes |= entity->Validate();
  return codes;
}

void CRedactionScriptBuilder::BuildXml(CXMLElement& root) const {
  root.SetName(u"RedactionScript");
  root.SetAttribute(u"version", DLString(kRedactionScriptVersion).GetData());
  for (const auto& entity : entities_) entity->WriteXml(*root.NewChild(true));
}

int32_t CRedactionScriptBuilder::WriteXmlScript(const DLString& path) {
  // Validation comes before the path is touched, so an invalid list leaves the target file alone.
  if (const int32_t codes = ValidateForWrite()) return codes;
  if (IsReadOnlyTarget(path)) return CANNOT_WRITE_FILE;
  CXMLTree tree;
  BuildXml(tree);
  DLString text;
  tree.WriteStringUTF8(text);
  const std::string bytes = kernel::ToUtf8(std::u16string_view(text.GetData(), text.GetLength()));
  kernel::AtomicFileWriter writer(path.GetData());
  // The chain stops at the first failure, so Commit runs only after the whole script was written.
  const bool written = writer.IsOpen() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
  return written ? 0 : CANNOT_WRITE_FILE;
}

int32_t CRedactionScriptBuilder::WriteXmlScriptString(DLString& text) {
  // Emptied first, so a caller that gets validation codes back does not find old text in the
  // string.
  text.Empty();
  if (const int32_t codes = ValidateForWrite()) return codes;
  CXMLTree tree;
  BuildXml(tree);
  tree.WriteString(text);
  return 0;
}

}  // namespace OXU
