// Find and redact on the shown document: the searches of each form of the search language, and
// the redaction engine that turns hits into redactions of the active markup document and runs
// redaction scripts. The engine is the one oxu-redact runs, here reached through this
// controller's view.
#include "generator/CDisplayListApp.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/RedactionScriptEntities.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "view/ZODControllerSearchHost.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

int ZODRedlineableController::FindInForm(const char16_t* prefix, const DLString& text, const SearchOptions& options,
                                         std::vector<HitRecord>& results) {
  results.clear();
  if (text.GetLength() == 0 || GetRedaction() == nullptr) return kSearchNothingAnywhere;
  // An empty options block: the caller's options hold, and the text after it is taken whole,
  // colons and all.
  std::u16string query(prefix);
  query += u":";
  query.append(text.GetData(), static_cast<size_t>(text.GetLength()));
  ZODRedlineSearch search({GetOwner(), macros_.get(), searchHost_.get()});
  return search.FindAndRedact(query, options, results);
}

int ZODRedlineableController::FindAndRedactPhrase(const DLString& phrase, const SearchOptions& options,
                                                  std::vector<HitRecord>& results) {
  return FindInForm(u"phrase:", phrase, options, results);
}

int ZODRedlineableController::FindAndRedactAnyOf(const DLString& words, const SearchOptions& options,
                                                 std::vector<HitRecord>& results) {
  return FindInForm(u"anyof:", words, options, results);
}

int ZODRedlineableController::FindAndRedactMacro(const DLString& name, const SearchOptions& options,
                                                 std::vector<HitRecord>& results) {
  return FindInForm(u"macro:", name, options, results);
}

int ZODRedlineableController::FindAndRedactPattern(const DLString& pattern, const SearchOptions& options,
                                                   std::vector<HitRecord>& results) {
  return FindInForm(u"oxu:", pattern, options, results);
}

int ZODRedlineableController::FindAndRedactRegex(const DLString& expression, const SearchOptions& options,
                                                 std::vector<HitRecord>& results) {
  return FindInForm(u"regex:", expression, options, results);
}

int ZODRedlineableController::FindAndRedactName(const DLString& name, const SearchOptions& options,
                                                std::vector<HitRecord>& results) {
  return FindInForm(u"name:", name, options, results);
}

ZODRedlineRedaction* ZODRedlineableController::GetRedaction() {
  IRedlineableDocument* layer = MarkupLayer();
  if (GetView() == nullptr || layer == nullptr) return nullptr;
  if (!searchHost_) searchHost_ = std::make_unique<ZODControllerSearchHost>(*this);
  if (!macros_) {
    macros_ = std::make_unique<MacroTable>();
    if (const CDisplayListApp* app = GetOwner())
      for (const DLString& file : app->GetSearchMacros()) macros_->LoadMacroFile(file);
  }
  if (!redaction_ || redactionLayer_ != layer) {
    redaction_ = std::make_unique<ZODRedlineRedaction>(SearchServices{GetOwner(), macros_.get(), searchHost_.get()},
                                                       layer);
    redactionLayer_ = layer;
  }
  return redaction_.get();
}

int32_t ZODRedlineableController::RunScriptFromFile(const DLString& path, int& created, int& changed, int& removed,
                                                    IDLRedactionScriptCallback* observer) {
  created = changed = removed = 0;
  ZODRedlineRedaction* redaction = GetRedaction();
  if (redaction == nullptr) return CANNOT_READ_FILE;
  return redaction->RunScriptFromFile(path, created, changed, removed, observer);
}

int32_t ZODRedlineableController::ValidateScriptFile(const DLString& path) {
  ZODRedlineRedaction* redaction = GetRedaction();
  return redaction != nullptr ? redaction->ValidateScriptFile(path) : CANNOT_READ_FILE;
}

int32_t ZODRedlineableController::WriteSessionScript(const DLString& path) {
  ZODRedlineRedaction* redaction = GetRedaction();
  return redaction != nullptr ? redaction->PlaybackSession(path.GetData()) : CANNOT_WRITE_FILE;
}

}  // namespace OXU
