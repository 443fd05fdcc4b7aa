// libOrlixClientX.so as a COM server: the viewer control and the three answer classes, each
// with its registration script, and the exported entry points that serve and register them.
#include "control/COrlixXView.h"
#include "platform/com/ClassFactory.h"

namespace {

constexpr UINT kControlRegistryScript = 101;

com::Module viewerModule{
    com::ClassEntry::Of<OXU::COrlixXView>(CLSID_OrlixClientXView_1, kControlRegistryScript),
    OXU::StringAnswerClass(), OXU::BoolAnswerClass(), OXU::RealAnswerClass()};

// The registration scripts name the control's application.
const bool kReplacements = [] {
  viewerModule.AddReplacement(u"APPID", OXU::kControlAppId);
  return true;
}();

}  // namespace

OXU_COM_SERVER_EXPORTS(viewerModule)
