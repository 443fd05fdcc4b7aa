// oxu-view's Open dialog and window title. The viewer's Ctrl+O and its Open command ask the host
// for the document (the host answers the control's open request itself), and oxu-view offers
// every kind of source this installation reads: all of them first, then one type per family
// (packages and containers, PDF documents, office documents, text, pictures, and the kinds of
// each further loader by the loader's name). The document chosen becomes the control's
// Filename, and the window is titled with the document open (the program's name once one has
// closed and none is open; the file it was started on keeps naming it while that one's error
// shows).
#pragma once

#include <string>
#include <vector>

#include "OrlixClientXView_1.h"
#include "hosts/io/SourceCheck.h"
#include "platform/com/ComObject.h"
#include "platform/com/dispatch/UntypedDispatch.h"
#include "platform/win/WinTypes.h"

namespace oxu::view {

struct OpenFilter {
  std::u16string description;
  std::u16string patterns;  // "*.a;*.b"
};

// The dialog's types for the kinds read: "All supported files" first, then the families that
// have a kind, then "All files".
std::vector<OpenFilter> OpenFilters(const hostio::SourceKinds& kinds);

class DocumentOpening final : public com::Object<DocumentOpening, com::UntypedDispatch<>> {
 public:
  // `viewer` is the control sited in the top-level window `host`; both outlive the listening.
  DocumentOpening(IOrlixClientXView_1* viewer, HWND host, std::vector<OpenFilter> filters);

  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

  // Answers the control's open requests and follows its documents until Stop; false when the
  // control offers no events.
  bool Listen(IUnknown* control);
  void Stop();

 private:
  void ChooseAndOpen();

  IOrlixClientXView_1* viewer_;
  HWND host_;
  std::vector<OpenFilter> filters_;
  com::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  // Where the dialog starts: the folder of the document opened or chosen last.
  std::u16string folder_;
};

// Listens to the control sited in `host`, offering the kinds this installation reads; null when
// the control offers no events (it then shows its own dialog).
com::ComPtr<DocumentOpening> FollowDocuments(IUnknown* control, IOrlixClientXView_1* viewer, HWND host);

}  // namespace oxu::view
