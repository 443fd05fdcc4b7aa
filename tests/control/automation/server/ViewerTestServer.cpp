// libOxuViewerTestServer.so: the viewer control's stand-in and the answer classes, served and
// registered as the control's own module serves them.
#include "ViewerTestControlObject.h"
#include "platform/com/ClassFactory.h"

namespace {

constexpr UINT kRegistryScript = 101;

com::Module viewerTestServer{com::ClassEntry::Of<ViewerTestControlObject>(CLSID_ViewerTestControl, kRegistryScript),
                             OXU::StringAnswerClass(), OXU::BoolAnswerClass(), OXU::RealAnswerClass()};

// The answer classes name the control's application in their registration.
const bool kReplacements = [] {
  viewerTestServer.AddReplacement(u"APPID", OXU::kControlAppId);
  return true;
}();

}  // namespace

OXU_COM_SERVER_EXPORTS(viewerTestServer)
