// The wrapper's sink for the viewer's events: each event from 1 to 124 is raised again to the
// page's sinks, then offered to the plug-in's event handler, which may answer where the page did
// not (or override it). The signature events 106 and 117 go to the integration object and the
// handler, not the page; 50, 94, 105 and 108 go nowhere, and 125 to 127 are ignored.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/dispatch/UntypedDispatch.h"

namespace wrapper {

class COrlixClientXWrapperCtrl;

class ViewerEventRelay final : public com::Object<ViewerEventRelay, com::UntypedDispatch<IDispatch>> {
 public:
  explicit ViewerEventRelay(COrlixClientXWrapperCtrl* control) : control_(control) {}
  // The control goes: no event reaches it any more.
  void Disconnect() { control_ = nullptr; }

  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

 private:
  void RaiseToPage(DISPID id, DISPPARAMS& params);
  void RequestSignatureStrings(DISPPARAMS& params);
  void ReportSignatureStringsUpdate(DISPPARAMS& params);

  COrlixClientXWrapperCtrl* control_;
};

}  // namespace wrapper
