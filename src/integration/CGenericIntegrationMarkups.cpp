// The operations on markups: opening for edit and review (by native or display name), the
// open, naming and close dialogs, saving, closing and the cached markup list.
#include <algorithm>

#include "integration/CGenericIntegration.h"
#include "integration/DMSDataAccessor.h"
#include "integration/IntegrationCalls.h"
#include "integration/PluginStrings.h"

namespace integration {
namespace {

// Native names hold a "|" after their display part, so a name without one, the empty name
// included, is treated as a display name.
bool IsDisplayName(const std::u16string& name) { return name.find(u'|') == std::u16string::npos; }

// The native name whose display part (the text before its first "|") is the display name;
// the last matching entry wins, as the server lists newer entries later.
bool ConvertDisplayNameToNativeName(const std::u16string& displayName, std::u16string* nativeName,
                                    const std::vector<std::u16string>& markups) {
  // The match is collected apart and assigned after the loop, since callers pass the same string
  // as displayName and nativeName; writing it earlier would change what later entries are compared
  // with. For "a" in "a|1", "b|2", "a|3" the result is "a|3". Without a match nativeName keeps its
  // value.
  bool found = false;
  std::u16string match;
  for (const std::u16string& entry : markups) {
    const size_t bar = entry.find(u'|');
    // An entry with no bar, or with the bar in first place, has no separate display part and is
    // compared whole.
    const std::u16string display = bar == std::u16string::npos || bar == 0 ? entry : entry.substr(0, bar);
    if (display != displayName) continue;
    match = entry;
    found = true;
  }
  if (found) *nativeName = match;
  return found;
}

void Erase(std::vector<std::u16string>& names, const std::u16string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

}  // namespace

// The owner window is fixed when the dialogs are first made, so Intg_Initialize has to come before
// any operation that shows one.
MarkupDialogs* CGenericIntegration::GetMarkupDialogs() {
  if (dialogs_ == nullptr) dialogs_ = std::make_unique<MarkupDialogs>(owner_);
  return dialogs_.get();
}

// The message goes to the current record, so callers obtain theirs through GetDocData just before.
bool CGenericIntegration::FetchMarkupList(DocData& record, bool readOnly, std::vector<std::u16string>& names) {
  if (record.Accessor().RetrieveMarkupList(readOnly, names)) return true;
  SetMessage(kOpenMarkupFailed);
  return false;
}

bool CGenericIntegration::Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text& name, Text& localFile) {
  return RunClearing("Intg_OpenMarkup", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string nativeName = Str(name);
    // A display name is looked up in the server's list, and the native name found is handed back
    // through name, so that the viewer can use it in later calls.
    if (IsDisplayName(nativeName)) {
      TraceLine(u"CGenericIntegration::Intg_OpenMarkup() passed displayname: " + nativeName);
      std::vector<std::u16string> markups;
      if (!FetchMarkupList(*record, true, markups)) return false;
      // On failure nativeName still holds the display name that was asked for, which the log line
      // and the error detail below then show.
      if (!ConvertDisplayNameToNativeName(nativeName, &nativeName, markups)) {
        TraceLine(u"CGenericIntegration::Intg_OpenMarkup() failed to convert display name to native name: " +
                  nativeName);
        SetMessage(kOpenMarkupFailed);
        record->SetErrorMessage(LoadPluginString(kMarkupMissing) + u": " + nativeName);
        return false;
      }
      name = Txt(nativeName);
    }
    std::u16string file;
    // The false asks for the markup for edit; opening for review passes true.
    if (!record->Accessor().RetrieveMarkup(nativeName, false, &file)) {
      SetMessage(kOpenMarkupFailed);
      return false;
    }
    localFile = Txt(file);
    // Recorded only once the file has arrived. The open dialogs and Intg_OpenMarkupForReview leave
    // out the markup recorded here, and Intg_CloseMarkup clears it.
    record->SetEditingMarkup(nativeName);
    return true;
  });
}

bool CGenericIntegration::GetCurrentEditingMarkup(const Text& docId, const Text& docVersion, Text& name) {
  // Asking about an unknown document creates an empty record for it, and the document asked about
  // becomes current either way.
  name = Txt(GetDocData(Str(docId), Str(docVersion))->GetEditingMarkup());
  return true;
}

bool CGenericIntegration::GetCurrentReviewMarkups(const Text& docId, const Text& docVersion, TextList& names) {
  names.clear();
  for (const std::u16string& name : GetDocData(Str(docId), Str(docVersion))->GetReviewMarkups()) names.push_back(Txt(name));
  return true;
}

// With all set, the incoming names are ignored and replaced by the server's list. Otherwise each
// given name is opened, display names being converted in place.
bool CGenericIntegration::Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList& names,
                                                   TextList& localFiles, bool& all) {
  return RunClearing("Intg_OpenMarkupForReview", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    localFiles.clear();
    std::vector<std::u16string> markups;
    // The list is fetched at most once per call, and only when needed: two display names cost one
    // request, native names alone cost none.
    bool fetched = false;
    if (all) {
      if (!FetchMarkupList(*record, true, markups)) return false;
      fetched = true;
      names.clear();
      for (const std::u16string& entry : markups) names.push_back(Txt(entry));
    }
    // Taken by reference, so that a converted name replaces the display name in the caller's list.
    for (Text& entry : names) {
      std::u16string nativeName = Str(entry);
      if (IsDisplayName(nativeName)) {
        TraceLine(u"CGenericIntegration::Intg_OpenMarkupForReview() passed displayname: " + nativeName);
        if (!fetched && !FetchMarkupList(*record, true, markups)) return false;
        fetched = true;
        if (!ConvertDisplayNameToNativeName(nativeName, &nativeName, markups)) {
          TraceLine(u"CGenericIntegration::Intg_OpenMarkupForReview() failed to convert display name to native "
                    u"name: " + nativeName);
          SetMessage(kOpenMarkupFailed);
          return false;
        }
        entry = Txt(nativeName);
      }
      // A markup already open for edit is not opened a second time for review. Meeting it is
      // expected when all markups are asked for, so the warning is logged only when it was named
      // explicitly.
      const std::u16string editing = record->GetEditingMarkup();
      if (!editing.empty() && editing == nativeName) {
        if (!all)
          http::Logger::GetInstance().Log(http::kWarning,
                                          u"Trying to open a markup for review  that's already opened for edit.; "
                                          u"nativename ->" + nativeName);
        continue;
      }
      std::u16string file;
      if (!record->Accessor().RetrieveMarkup(nativeName, true, &file)) {
        SetMessage(kOpenMarkupFailed);
        return false;
      }
      // Added only after retrieval has succeeded, so a markup that failed to open is never listed
      // as under review.
      record->AddReviewMarkup(nativeName);
      localFiles.push_back(Txt(file));
    }
    if (all) {
      // The names are taken from the record rather than the server's list, which drops the markup
      // skipped because it is open for edit. Markups opened for review by earlier calls are
      // included.
      names.clear();
      for (const std::u16string& entry : record->GetReviewMarkups()) names.push_back(Txt(entry));
    }
    return true;
  });
}

// True with an empty name means that nothing was chosen or that nothing was left to offer. False
// means that the operation failed.
bool CGenericIntegration::Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text& name) {
  return RunClearing("Intg_PopupOpenMarkupDialog", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    name = Text();
    std::vector<std::u16string> markups;
    if (!FetchMarkupList(*record, false, markups)) return false;
    const std::u16string editing = record->GetEditingMarkup();
    // The markup being edited is already open, so it is not offered again. If it was the only one,
    // the list is now empty and a message takes the place of the dialog.
    if (!editing.empty()) Erase(markups, editing);
    if (markups.empty()) {
      GetMarkupDialogs()->ShowNoMoreMarkupsMessage(record, false);
      return true;
    }
    std::vector<std::u16string> chosen;
    const int answer = GetMarkupDialogs()->ShowMarkupOpenDialog(record, markups, chosen, false);
    // An answer of 1 ends the operation without a choice and is no error; any other answer but 0
    // is reported as a failure.
    if (answer == 1) return true;
    if (answer != 0) {
      SetMessage(kOpenMarkupFailed);
      return false;
    }
    if (chosen.empty()) return false;
    name = Txt(chosen.front());
    return true;
  });
}

bool CGenericIntegration::Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                              TextList& names) {
  return RunClearing("Intg_PopupOpenMarkupForReviewDialog", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    names.clear();
    std::vector<std::u16string> markups;
    if (!FetchMarkupList(*record, true, markups)) return false;
    const std::u16string editing = record->GetEditingMarkup();
    markups.erase(std::remove_if(markups.begin(), markups.end(),
                                 [&](const std::u16string& entry) {
                                   // Leaves out what is already open in either way. With "a|1"
                                   // open for edit and "b|2" for review, a list of "a|1", "b|2",
                                   // "c|3" offers only "c|3".
                                   return (!editing.empty() && entry == editing) || record->IsReviewMarkup(entry);
                                 }),
                  markups.end());
    if (markups.empty()) {
      GetMarkupDialogs()->ShowNoMoreMarkupsMessage(record, true);
      return true;
    }
    std::vector<std::u16string> chosen;
    const int answer = GetMarkupDialogs()->ShowMarkupOpenDialog(record, markups, chosen, true);
    if (answer == 0) {
      for (const std::u16string& entry : chosen) names.push_back(Txt(entry));
      return true;
    }
    if (answer == 1) return true;
    // Only -1 leaves a message; any other answer besides 0 and 1 fails without one.
    if (answer == -1) SetMessage(kOpenMarkupFailed);
    return false;
  });
}

// Shows the given dialog until it yields a valid, unused name or answers 1, which counts as
// success with outName empty. The dialog and the duplicate test are member pointers, so the same
// loop serves several kinds of name.
bool CGenericIntegration::AskNewName(DocData& record, NameDialog dialog, DuplicateTest duplicates, unsigned failure,
                                     Text& outName) {
  outName = Text();
  MarkupDialogs* dialogs = GetMarkupDialogs();
  std::u16string name;
  if ((dialogs->*dialog)(&record, &name) == 1) return true;
  for (;;) {
    bool valid = false;
    // Two results are kept apart: the return value says whether the check could be made, valid
    // what it found. A check that could not be made ends the operation, while a bad name only
    // leads to another dialog. An empty name skips the check and counts as invalid.
    if (!name.empty() && !record.Accessor().IsValidMarkupName(name, &valid)) {
      SetMessage(failure);
      return false;
    }
    bool taken = false;
    // Tested only for a valid name. With no duplicate test, taken stays false and the name is
    // accepted.
    if (valid && duplicates != nullptr && !(record.Accessor().*duplicates)(name, &taken)) {
      SetMessage(failure);
      return false;
    }
    if (valid && !taken) {
      outName = Txt(name);
      return true;
    }
    if (valid) {
      dialogs->ShowNameExistsMessage(&record);
    } else {
      dialogs->ShowNameInvalidMessage(&record);
    }
    // Emptied so that a rejected name is not tested again if the dialog leaves the string
    // untouched.
    name.clear();
    if ((dialogs->*dialog)(&record, &name) == 1) return true;
  }
}

bool CGenericIntegration::Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text& name) {
  return RunClearing("Intg_PopupSaveAsMarkupDialog", [&] {
    return AskNewName(*GetDocData(Str(docId), Str(docVersion)), &MarkupDialogs::ShowSaveAsDialog,
                      &DMSDataAccessor::IsDuplicateMarkupName, kSaveMarkupFailed, name);
  });
}

bool CGenericIntegration::Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text& name) {
  return RunClearing("Intg_PopupSaveMarkupAsDXFDialog", [&] {
    // The null test lets the user choose a DXF name that is already taken.
    return AskNewName(*GetDocData(Str(docId), Str(docVersion)), &MarkupDialogs::ShowSaveAsDXFDialog, nullptr,
                      kSaveDxfFailed, name);
  });
}

bool CGenericIntegration::Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text& name, const Text& file,
                                          bool& cancelled) {
  // Set before the operation runs, so the caller gets a defined value even if the body throws.
  // Saving never reports a cancellation here.
  cancelled = false;
  return RunClearing("Intg_SaveMarkup", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    if (record->Accessor().SaveMarkup(Str(name), Str(file))) return true;
    SetMessage(kSaveMarkupFailed);
    return false;
  });
}

bool CGenericIntegration::Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text& name,
                                            const Text& file, Text& storedName, bool& cancelled) {
  cancelled = false;
  return RunClearing("Intg_SaveAsMarkup", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string nativeName;
    // The name is first turned into a native one, and the save is attempted only if that worked.
    // SaveAsMarkup receives a pointer to it and may change it, so storedName and the record take
    // the value left after the call.
    if (!record->Accessor().GetMarkupNativeName(Str(name), &nativeName) ||
        !record->Accessor().SaveAsMarkup(&nativeName, Str(file))) {
      SetMessage(kSaveMarkupFailed);
      return false;
    }
    storedName = Txt(nativeName);
    // The new markup takes the place of the one recorded as open for edit.
    record->SetEditingMarkup(nativeName);
    // The cached list was fetched before this markup was saved; resetting it makes the next
    // Intg_RetrieveMarkupList ask the server.
    markups_ = ListCache();
    return true;
  });
}

bool CGenericIntegration::Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text& name,
                                               const Text& file) {
  return RunClearing("Intg_SaveMarkupAsDXF", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string nativeName;
    // Unlike Intg_SaveAsMarkup, this leaves the editing markup and the cached list as they are.
    if (record->Accessor().GetMarkupNativeName(Str(name), &nativeName) &&
        record->Accessor().SaveMarkupAsDXF(nativeName, Str(file)))
      return true;
    SetMessage(kSaveDxfFailed);
    return false;
  });
}

// A close the server refused is reported as a failure, so the viewer does not take the markup
// for closed on the server.
bool CGenericIntegration::Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text& name,
                                           int32_t mode) {
  return RunClearing("Intg_CloseMarkup", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    const std::u16string nativeName = Str(name);
    if (!record->Accessor().CloseMarkup(nativeName)) {
      SetMessage(kCloseMarkupFailed);
      return false;
    }
    // The record changes only after the server has accepted the close. Mode 0 ends an edit and
    // mode 1 a review, each only if this markup is recorded as open in that way; another mode
    // changes neither.
    if (mode == 0 && record->IsMarkupOpenForEdit(nativeName)) record->SetEditingMarkup(std::u16string());
    if (mode == 1 && record->IsReviewMarkup(nativeName)) record->RemoveReviewMarkup(nativeName);
    return true;
  });
}

bool CGenericIntegration::Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                               const TextList& openNames,
                                                               OXU::IntegrationPositionList& chosen) {
  return RunClearing("Intg_PopupCloseMarkupForReviewDialog", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    chosen.clear();
    std::vector<std::u16string> names;
    // Copied in order and unfiltered, so a position in names is also valid in openNames; the
    // caller receives positions, not names.
    for (const Text& name : openNames) names.push_back(Str(name));
    std::vector<int> positions;
    // Only -1 is a failure. After any other answer the caller gets whatever positions the dialog
    // left, possibly none.
    if (GetMarkupDialogs()->ShowCloseForReviewDialog(record, names, positions) == -1) {
      SetMessage(kCloseMarkupFailed);
      return false;
    }
    chosen.assign(positions.begin(), positions.end());
    return true;
  });
}

// A failed refresh leaves the cache stale, so the next call asks the server again.
bool CGenericIntegration::Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool all,
                                                  TextList& names) {
  return Run("Intg_RetrieveMarkupList", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    if (!markups_.fresh) {
      TraceLine(u"CGenericIntegration::Intg_RetrieveMarkupList() Cached needs refreshing. Getting new markuplist");
      markups_.names.clear();
      if (!record->Accessor().RetrieveMarkupList(all, markups_.names)) {
        TraceLine(u"CGenericIntegration::Intg_RetrieveMarkupList() Cached needs refreshing. Failed to get new "
                  u"markuplist");
        // Drops whatever a failed fetch may have left, so that no partial list stays in the cache.
        markups_.names.clear();
        return false;
      }
      // Freshness is a flag of its own, not judged by the list being filled, so an empty answer is
      // cached too and does not cause a new request on every call.
      markups_.fresh = true;
    }
    for (const std::u16string& name : markups_.names) names.push_back(Txt(name));
    return true;
  });
}

bool CGenericIntegration::Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion,
                                                    const Text& nativeName, Text& displayName) {
  return Run("Intg_GetMarkupDisplayName", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string display;
    // On failure displayName keeps the caller's value, and no message is set here.
    if (!record->Accessor().GetMarkupDisplayName(Str(nativeName), &display)) return false;
    displayName = Txt(display);
    return true;
  });
}

}  // namespace integration
