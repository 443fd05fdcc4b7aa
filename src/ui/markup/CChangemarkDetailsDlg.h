// The "Changemark Reply" dialog: a reply to a changemark, with the type and state the changemark
// takes with it, chosen from the configured changemark types. The reply joins the changemark's
// conversation in the edit markup as one undoable step.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class CRedlineChangemarkElement;
class IChangemarkPanelOwner;

class CChangemarkDetailsDlg {
 public:
  static constexpr int kTemplate = 2975;
  static constexpr int kReplyLabel = 3284;
  static constexpr int kReplyText = 2562;
  static constexpr int kType = 2563;
  static constexpr int kState = 2564;
  static constexpr int kReply = 2565;
  static constexpr int kHelp = 3171;
  static constexpr int kHelpTopic = 1011;
  // Commands: replying, choosing the type, choosing the state.
  static constexpr int32_t kReplyCommand = 106;
  static constexpr int32_t kTypeCommand = 292;
  static constexpr int32_t kStateCommand = 293;

  // Throws argument_null_exception without a changemark. Starts from the changemark's own type,
  // state and state colour.
  CChangemarkDetailsDlg(CRedlineChangemarkElement* changemark, IChangemarkPanelOwner* owner);

  // IDOK after Reply (whether or not a reply could be added) and after Enter outside the reply
  // box; IDCANCEL after Cancel; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  const DLString& GetType() const { return type_; }
  const DLString& GetState() const { return state_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  int32_t CommandState(int32_t command) const;
  void FillTypes();
  void FillStates();
  void HideLists();
  void AddReply();

  IChangemarkPanelOwner* owner_;
  CRedlineChangemarkElement* changemark_;
  DLString type_;
  DLString state_;
  COLORREF stateColor_;
  HWND window_ = nullptr;
  HBRUSH white_ = nullptr;
};

}  // namespace OXU
