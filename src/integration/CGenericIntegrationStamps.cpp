// The operations on stamp templates, the database values and stamp tokens the server fills in,
// and the publish security file.
#include "http/WideText.h"
#include "integration/CGenericIntegration.h"
#include "integration/DMSDataAccessor.h"
#include "integration/IntegrationCalls.h"
#include "integration/PluginStrings.h"
#include "integration/Tokens.h"

namespace integration {
namespace {

// Written in lower case because the comparison in IsDatabaseToken is case-sensitive; names are
// lower-cased before they are tested.
constexpr char16_t kDatabaseTokenPrefix[] = u"%dbstring";

// A prefix test, so a name such as "%dbstring1" counts as well as "%dbstring" itself. The caller
// must have lower-cased the name first, or "%DBString" is missed.
bool IsDatabaseToken(const OXU::StampEntityToken& token) {
  return std::u16string_view(token.name.View()).starts_with(kDatabaseTokenPrefix);
}

void Warn(const std::u16string& text) { http::Logger::GetInstance().Log(http::kWarning, text); }

// The user picks a stamp template from a list fetched for this call; an empty name when there
// was none to pick or the user cancelled. False when the list or the dialog failed.
bool PickStampTemplate(DocData& record, MarkupDialogs& dialogs, bool insert, std::u16string* name) {
  // Cleared before anything can fail, so a caller never sees a name left over from an earlier
  // call.
  name->clear();
  NameList list;
  if (!record.Accessor().RetrieveStampTemplateList(list)) return false;
  // With nothing to choose from the user gets a message instead of the dialog. The result is still
  // true with an empty name, which callers can't tell from a cancelled dialog.
  if (list.empty()) {
    dialogs.ShowNoMoreMarkupsMessage(&record, false);
    return true;
  }
  const int answer = dialogs.ShowOpenStampTemplateDialog(&record, list, name, insert);
  // Answers 0 and 1 both count as a completed dialog; any other value is a failure, for which both
  // callers set kOpenMarkupFailed.
  return answer == 0 || answer == 1;
}

}  // namespace

bool CGenericIntegration::Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text& token, Text& value) {
  return RunClearing("Intg_GetDBValue", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string answer;
    if (!record->Accessor().GetDBValue(Str(token), &answer)) {
      // This message is stored on the document's record and names the token that failed, for
      // example the loaded text followed by " CUSTOMER.".
      record->SetLastErrorMessage(LoadPluginString(kDbValueFailed) + u" " + Str(token) + u".");
      return false;
    }
    // Assigned only on success; after a failed lookup this body has not touched the caller's
    // value.
    value = Txt(answer);
    return true;
  });
}

bool CGenericIntegration::Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text& text) {
  return RunClearing("Intg_GetSecurityXML", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string file;
    if (!record->Accessor().GetSecurityXML(&file)) {
      SetMessage(kSecurityXmlFailed);
      return false;
    }
    text = Txt(file);
    return true;
  });
}

bool CGenericIntegration::Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion,
                                                         TextList& names) {
  return Run("Intg_RetrieveStampTemplateList", [&] {
    // The server is asked only while the cached list is stale. docId and docVersion matter just
    // for that fetch; a fresh list is returned without looking up a record.
    if (!stampTemplates_.fresh) {
      TraceLine(u"CGenericIntegration::Intg_RetrieveStampTemplateList() Cached list needs refreshing.");
      DocData* record = GetDocData(Str(docId), Str(docVersion));
      stampTemplates_.names.clear();
      if (!record->Accessor().RetrieveStampTemplateList(stampTemplates_.names)) {
        TraceLine(u"CGenericIntegration::Intg_RetrieveStampTemplateList(). Failed to get new list");
        return false;
      }
      // Set only after a successful fetch, so a failed one leaves the cache stale and the next
      // call tries again.
      stampTemplates_.fresh = true;
    }
    // Names are appended: entries already in the caller's list stay in front of them.
    for (const std::u16string& name : stampTemplates_.names) names.push_back(Txt(name));
    return true;
  });
}

bool CGenericIntegration::Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) {
  return RunClearing("Intg_PopupOpenStampTemplateDialog", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    name = Text();
    // PickStampTemplate fetches its own list and doesn't fill the cache. Marking the cache stale
    // makes the next Intg_RetrieveStampTemplateList ask the server again.
    stampTemplates_.fresh = false;
    std::u16string chosen;
    if (!PickStampTemplate(*record, *GetMarkupDialogs(), false, &chosen)) {
      SetMessage(kOpenMarkupFailed);
      return false;
    }
    // After a cancel or an empty list this is an empty name and the call still succeeds, so the
    // caller has to test the name.
    name = Txt(chosen);
    return true;
  });
}

bool CGenericIntegration::Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text& file,
                                                   bool& cancelled) {
  // Set outside the lambda so that the flag has a value even when the work fails at its first
  // step.
  cancelled = false;
  return RunClearing("Intg_InsertStampTemplate", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    stampTemplates_.fresh = false;
    std::u16string chosen;
    if (!PickStampTemplate(*record, *GetMarkupDialogs(), true, &chosen)) {
      SetMessage(kOpenMarkupFailed);
      TraceLine(u"CGenericIntegration::Intg_InsertStampTemplate(). Dialog failed.");
      return false;
    }
    // An empty name covers both a cancelled dialog and a server without templates. Either way the
    // call succeeds, cancelled is true and file is left as it was.
    if (chosen.empty()) {
      cancelled = true;
      return true;
    }
    std::u16string local;
    if (!record->Accessor().InsertStampTemplate(chosen, &local)) {
      TraceLine(u"CGenericIntegration::Intg_InsertStampTemplate(). Failed to insert stamp.");
      return false;
    }
    file = Txt(local);
    return true;
  });
}

bool CGenericIntegration::Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text& name,
                                                 Text& localFile) {
  return RunClearing("Intg_OpenStampTemplate", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string file;
    if (!record->Accessor().RetrieveStampTemplate(Str(name), &file)) {
      SetMessage(kOpenMarkupFailed);
      return false;
    }
    localFile = Txt(file);
    return true;
  });
}

bool CGenericIntegration::Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                                 const Text& file) {
  return RunClearing("Intg_SaveStampTemplate", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    // Saves under a name the caller already has, so the cached list stays valid; compare
    // Intg_SaveAsStampTemplate, which marks it stale.
    if (record->Accessor().SaveStampTemplate(Str(name), Str(file))) return true;
    SetMessage(kSaveMarkupFailed);
    return false;
  });
}

bool CGenericIntegration::Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion,
                                                              Text& name) {
  return RunClearing("Intg_PopupSaveAsStampTemplateDialog", [&] {
    // AskNewName is told what to work on through member pointers: the dialog to show and the test
    // for a name already taken. Both must belong to stamp templates, and the message is the one
    // for a failed save.
    return AskNewName(*GetDocData(Str(docId), Str(docVersion)), &MarkupDialogs::ShowStampTemplateSaveAsDialog,
                      &DMSDataAccessor::IsDuplicateStampTemplateName, kSaveMarkupFailed, name);
  });
}

bool CGenericIntegration::Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                                   const Text& file, Text& storedName) {
  return RunClearing("Intg_SaveAsStampTemplate", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string nativeName;
    if (!record->Accessor().SaveAsStampTemplate(Str(name), &nativeName, Str(file))) {
      SetMessage(kSaveMarkupFailed);
      return false;
    }
    // The caller gets the name the accessor handed back, which need not equal the name passed in.
    storedName = Txt(nativeName);
    // The cached list may lack the new template, so it has to be fetched again. A failed save
    // returns earlier and leaves the cache as it was.
    stampTemplates_.fresh = false;
    return true;
  });
}

// As with markups, a close the server refused is a failure.
bool CGenericIntegration::Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text& name) {
  return RunClearing("Intg_CloseStampTemplate", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    if (record->Accessor().CloseStampTemplate(Str(name))) return true;
    SetMessage(kCloseMarkupFailed);
    return false;
  });
}

// Works in two passes over the tokens. The first collects the texts of the database tokens, one
// per line; the second matches each "text=value" line of the answer to the tokens with that text.
// For example, a token with text "DEPT" sends "DEPT\n", and the answer "DEPT=A=B" gives it the
// value "A=B". Tokens the answer doesn't mention keep their value.
bool CGenericIntegration::Intg_ResolveStampEntityTokenSet(OXU::StampEntityTokenList& tokens) {
  return Run("Intg_ResolveStampEntityTokenSet", [&] {
    std::u16string request;
    for (OXU::StampEntityToken* token : tokens) {
      if (token == nullptr) continue;
      // The lower-cased name is written back into the caller's token, and the second pass relies
      // on it when it calls IsDatabaseToken again. It happens even if the call fails later.
      token->name = Txt(http::ToLower(Str(token->name)));
      // A token without text would add only a blank line to the request, and no name to match in
      // the answer.
      if (IsDatabaseToken(*token) && token->text.Length() != 0) request += Str(token->text) + u"\n";
    }
    TraceLine(u"CGenericIntegration::Intg_ResolveStampEntityTokenSet(). Strings to resolve: " + request);
    // This call carries no document id, so the tokens are resolved against the current document
    // and fail when there is none.
    if (current_ == nullptr) return false;
    std::u16string answer;
    if (!current_->Accessor().ResolveStampEntityTokenSet(request, &answer, owner_)) {
      Warn(u"CGenericIntegration::Intg_ResolveStampEntityTokenSet(). Failed to resolve tokens");
      return false;
    }
    TraceLine(u"CGenericIntegration::Intg_ResolveStampEntityTokenSet(). Resolved strings: " + answer);
    for (const std::u16string& line : Tokenize(answer, u'\n')) {
      const size_t equals = line.find(u'=');
      // Only the first '=' separates, so a value may contain more of them. Without one, find gives
      // npos and substr takes the whole line as the name, with an empty value.
      const std::u16string name = line.substr(0, equals);
      const std::u16string value = equals == std::u16string::npos ? std::u16string() : line.substr(equals + 1);
      for (OXU::StampEntityToken* token : tokens) {
        // The loop doesn't stop at the first match, so tokens sharing a text all get the value.
        // Texts are compared exactly, case included.
        if (token == nullptr || !IsDatabaseToken(*token) || Str(token->text) != name) continue;
        TraceLine(u"CGenericIntegration::Intg_ResolveStampEntityTokenSet(). Found token named: " + name);
        TraceLine(u"CGenericIntegration::Intg_ResolveStampEntityTokenSet(). Set to value: " + value);
        token->value = Txt(value);
      }
    }
    return true;
  });
}

}  // namespace integration
