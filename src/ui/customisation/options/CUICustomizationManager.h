// The one place where the control decides whether a piece of its user interface may be shown
// and used: the host's hidden, disabled and disabled-accelerator sets, and the state of every
// command from 100 to 307, worked out afresh on every question from the open document, the
// compare view, the document's rights, the parameter keys and the markup files.
#pragma once

#include <cstdint>
#include <set>

#include "ui/customisation/extensibility/LegacyUIAdjustment.h"
#include "ui/customisation/options/DocumentRights.h"
#include "ui/customisation/options/ICommandStateSource.h"

namespace OXU {

enum CommandState : int32_t {
  kCommandAvailable = 0,
  kCommandNotOffered = 1,     // not part of this configuration (only command 205)
  kCommandSwitchedOff = 2,    // a parameter key or a host switch turns it off
  kCommandNotPermitted = 3,   // a right of the document, or the host's override, forbids it
  kCommandNotApplicable = 4,  // makes no sense now (nothing selected, wrong view, last page...)
  kCommandNoDocument = 5,     // needs a document and none is loaded
};

// The modifier bits of an accelerator key id, added to the virtual-key code.
constexpr int32_t kAcceleratorCtrl = 0x100000;
constexpr int32_t kAcceleratorAlt = 0x10000;
constexpr int32_t kAcceleratorShift = 0x1000;

class CUICustomizationManager {
 public:
  using IdSet = std::set<int32_t>;

  // `source` answers the questions of the command states; until it is given, every command
  // from 100 to 307 reports that it needs a document.
  explicit CUICustomizationManager(ICommandStateSource* source = nullptr) : source_(source) {}
  virtual ~CUICustomizationManager() = default;
  CUICustomizationManager(const CUICustomizationManager&) = delete;
  CUICustomizationManager& operator=(const CUICustomizationManager&) = delete;

  void SetSource(ICommandStateSource* source) { source_ = source; }
  // Until the rights object is given, every right counts as not granted.
  void SetRights(const IDocumentRights* rights) { rights_ = rights; }

  bool IsCtrlHidden(int32_t id) const { return hidden_.count(id) != 0; }
  bool IsCtrlDisabled(int32_t id) const { return disabled_.count(id) != 0; }
  // Id 0 is never added.
  void SetCtrlHidden(int32_t id, bool hidden) { Set(hidden_, id, hidden); }
  void SetCtrlDisabled(int32_t id, bool disabled) { Set(disabled_, id, disabled); }
  void AddHiddenCtrls(const IdSet& ids) { hidden_.insert(ids.begin(), ids.end()); }
  void RemoveHiddenCtrls(const IdSet& ids) { Remove(hidden_, ids); }
  void AddDisabledCtrls(const IdSet& ids) { disabled_.insert(ids.begin(), ids.end()); }
  void RemoveDisabledCtrls(const IdSet& ids) { Remove(disabled_, ids); }
  // The host's adjustment, cleaned of its contradictions, applied set by set: enabled,
  // disabled, shown, hidden.
  void ApplyAdjustment(Extensibility::LegacyUIAdjustment& adjustment);
  // Hidden or disabled: a control the user cannot reach.
  bool IsCtrlWithheld(int32_t id) const { return IsCtrlHidden(id) || IsCtrlDisabled(id); }

  bool IsAcceleratorKeyEnabled(int32_t key) const { return disabledAccelerators_.count(key) == 0; }
  void SetAcceleratorKeyEnabled(int32_t key, bool enabled);

  CommandState GetCommandState(int32_t id) const;
  bool IsCommandEnabled(int32_t id) const { return GetCommandState(id) == kCommandAvailable; }

 private:
  static void Set(IdSet& set, int32_t id, bool in);
  static void Remove(IdSet& set, const IdSet& ids);

  // The state by the id's rule, before the check for a document.
  int Rule(int32_t id, int mode) const;
  // 2 when the key that begins the command's own rule is off, else 0.
  int SwitchedOff(int32_t id) const;
  int MarkupFileGroup(int32_t id, int mode) const;
  int MarkupFileOwnRule(int32_t id) const;
  int MarkupToolGroup(int32_t id, int mode) const;
  int MarkupToolOwnRule(int32_t id) const;
  int MeasurementGroup(int32_t id, int mode) const;
  int PublishGroup(int32_t id, int mode) const;
  int PublishSwitches(int32_t id) const;
  int NavigationRule(int32_t id, int mode) const;
  int CompareGroup(int32_t id, int mode) const;
  int RedactionGroup(int32_t id, int mode) const;
  int CopyCheck() const;
  int PasteCheck() const;
  int SelectionRule(bool deletable) const;
  int ThumbnailRule(int32_t id) const;

  bool Fact(CommandFact fact) const { return source_->GetFact(fact); }
  int Count(CommandCount count) const { return source_->GetCount(count); }
  bool Key(const char16_t* name) const { return source_->GetKey(name); }
  bool KeyTextEmpty(const char16_t* name) const { return source_->GetKeyText(name).GetLength() == 0; }
  // A text key holding the marker that stands for "not set".
  bool IsVoid(const char16_t* name) const { return source_->GetKeyText(name).Compare(u"<|void|>") == 0; }
  bool Right(DocumentRight right) const { return rights_ != nullptr && rights_->IsPermitted(right); }

  ICommandStateSource* source_;
  const IDocumentRights* rights_ = nullptr;
  IdSet hidden_;
  IdSet disabled_;
  IdSet disabledAccelerators_;
};

}  // namespace OXU
