// libOxuTestServer.so: the COM test server, serving the test control.
#include "TestControlObject.h"
#include "platform/com/ClassFactory.h"

namespace {

constexpr UINT kRegistryScript = 101;

com::Module testServer{com::ClassEntry::Of<TestControlObject>(CLSID_TestControl, kRegistryScript)};

}  // namespace

OXU_COM_SERVER_EXPORTS(testServer)
