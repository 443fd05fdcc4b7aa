// What a document asks of the views that show it.
#pragma once

namespace OXU {

class IDLDocumentView {
 public:
  // The view's picture no longer matches the document: it is drawn again in full.
  virtual void Invalidate() = 0;
  // The view redraws when it next can.
  virtual void RequestRedraw() = 0;

 protected:
  ~IDLDocumentView() = default;
};

}  // namespace OXU
