// Completes a partly delivered package in the background: when its index marks it as a
// single-page package and the document was fetched with `forcepublishcompletion` on, a thread
// asks the integration for the complete package in a folder "complete<key>" beside the index,
// and then posts WM_USER+103 with the document's key to the control window.
#pragma once

#include <memory>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CIntegrationDoc;

class CIncompleteXDLResolver {
 public:
  // Reads the index at once.
  CIncompleteXDLResolver(const DLString& indexPath, CIntegrationDoc* document);
  // Stops the thread and removes the completed copy.
  virtual ~CIncompleteXDLResolver();
  CIncompleteXDLResolver(const CIncompleteXDLResolver&) = delete;
  CIncompleteXDLResolver& operator=(const CIncompleteXDLResolver&) = delete;

  // Starts the thread once; nothing when it cannot be started.
  void Start();
  // Waits for the thread, then removes the "complete<key>" folder with all it holds.
  void Stop();
  bool IsValidPackage() const;
  // The index marks a single-page package and the complete copy has not arrived.
  bool IsPending() const;
  // Null means no message.
  void SetNotificationWindow(HWND window);
  // The complete copy's index file; empty until the thread succeeded.
  DLString GetCompletedPackagePath() const;

 private:
  static void Resolve(CIncompleteXDLResolver* resolver);
  void ReadIndex();
  bool PrepareFolder();
  void DeleteCompletedCopy();

  // The thread's fields and the flags it changes; Stop waits for the thread, so it never
  // outlives this resolver or its document.
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace OXU
