// The test server as a host meets it: a library found through the registry, its class
// factory, its lifetime and its registration.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/com/Runtime.h"
#include "platform/com/registry/RegistryApi.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "server/TestControlObject.h"
#include "support/ScratchFolder.h"

namespace {

using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
using Entry = HRESULT (*)();

// RTLD_NOLOAD gives a handle only if the library is already in the process, but that handle counts
// as a reference. Without the dlclose the question itself would keep the library loaded.
bool Loaded(const char* path) {
  void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

TEST(TestServer, ItsFactoryMakesObjectsAndItSaysWhenItCanBeUnloaded) {
  HMODULE server = LoadLibraryW(kernel::FromUtf8(OXU_TEST_SERVER).c_str());
  ASSERT_NE(server, nullptr);
  auto getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(server, "DllGetClassObject"));
  auto canUnloadNow = reinterpret_cast<Entry>(GetProcAddress(server, "DllCanUnloadNow"));
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnloadNow, nullptr);

  com::ComPtr<IClassFactory> factory;
  EXPECT_EQ(getClassObject(CLSID_TestControl, IID_IUnknown, factory.ReceiveVoid()), S_OK);
  // Any identifier that is not a class of the server will do; an interface identifier serves here.
  EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, factory.ReceiveVoid()), CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(getClassObject(CLSID_TestControl, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
  EXPECT_EQ(canUnloadNow(), S_OK);  // a class object alone does not hold the server

  // Any object can play the outer one, since the request is refused for having an outer object at
  // all.
  com::ComPtr<IUnknown> outer(factory.Get());
  com::ComPtr<ITestControl> control;
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, control.ReceiveVoid()), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(nullptr, ITestControl::iid, control.ReceiveVoid()), S_OK);
  LONG sum = 0;
  ASSERT_EQ(control->Add(2, 3, &sum), S_OK);
  EXPECT_EQ(sum, 5);
  // The living control holds the server; once its last reference goes, the answer changes back.
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  control.Reset();
  EXPECT_EQ(canUnloadNow(), S_OK);

  // A lock holds the server without any object, and each TRUE needs a matching FALSE.
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(canUnloadNow(), S_OK);
  // The factory's code lies in the library, so its last reference must go before FreeLibrary.
  // Releasing it afterwards would call into unmapped memory.
  factory.Reset();
  EXPECT_TRUE(FreeLibrary(server));
}

// Gives each test an empty registry of its own, so that the server is known only if the test
// registers it.
class RegisteredServer : public ::testing::Test {
 protected:
  RegisteredServer() { ::setenv("OXU_REGISTRY_DIR", scratch_.Native("registry").c_str(), 1); }
  ~RegisteredServer() override { ::unsetenv("OXU_REGISTRY_DIR"); }

  // Loads the server, calls one of its exported functions without parameters and unloads it again,
  // as a registration tool would. The balanced load and free let the tests check afterwards that
  // the library is gone. A missing export gives E_FAIL.
  HRESULT Run(const char* entry) {
    HMODULE server = LoadLibraryW(kernel::FromUtf8(OXU_TEST_SERVER).c_str());
    auto call = reinterpret_cast<Entry>(GetProcAddress(server, entry));
    const HRESULT hr = call ? call() : E_FAIL;
    FreeLibrary(server);
    return hr;
  }

  testsupport::ScratchFolder scratch_;
};

TEST_F(RegisteredServer, ClassesAreFoundThroughTheRegistryAndTheLibraryGoesWhenUnused) {
  // The later checks of loading and unloading mean something only if no earlier test left the
  // library in the process.
  ASSERT_FALSE(Loaded(OXU_TEST_SERVER));
  com::ComPtr<ITestControl> control;
  EXPECT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_ALL, ITestControl::iid, control.ReceiveVoid()),
            REGDB_E_CLASSNOTREG);
  ASSERT_EQ(Run("DllRegisterServer"), S_OK);
  ASSERT_FALSE(Loaded(OXU_TEST_SERVER));

  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"OxuTest.TestControl", &clsid), S_OK);  // through CurVer
  EXPECT_EQ(clsid, CLSID_TestControl);
  LPOLESTR progId = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(clsid, &progId), S_OK);
  EXPECT_EQ(std::u16string(progId), u"OxuTest.TestControl.1");
  // The string was allocated for the caller, who frees it with the COM allocator.
  CoTaskMemFree(progId);

  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ITestControl::iid, control.ReceiveVoid()), S_OK);
  EXPECT_TRUE(Loaded(OXU_TEST_SERVER));
  // Unloads only libraries that say they can go. The control still lives, so the server stays
  // until the second call, after the control's release.
  CoFreeUnusedLibraries();
  EXPECT_TRUE(Loaded(OXU_TEST_SERVER));  // an object still lives
  control.Reset();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(Loaded(OXU_TEST_SERVER));

  ASSERT_EQ(Run("DllUnregisterServer"), S_OK);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ITestControl::iid, control.ReceiveVoid()),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CLSIDFromProgID(u"OxuTest.TestControl", &clsid), CO_E_CLASSSTRING);
}

TEST_F(RegisteredServer, AServerNamedByARelativePathIsNotLoaded) {
  HKEY key = nullptr;
  // The key is written by hand because the server would register its own path. Its identifier must
  // be that of CLSID_TestControl; otherwise the result would be REGDB_E_CLASSNOTREG and the path
  // would not be tested.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{5C837804-4A47-4AC3-BE12-3932A5C0047A}\\InprocServer32", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char16_t relative[] = u"libOxuTestServer.so";
  // A null name sets the key's default value, where the library path is looked up. The size
  // includes the terminator.
  ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(relative), sizeof relative),
            ERROR_SUCCESS);
  RegCloseKey(key);
  com::ComPtr<IUnknown> object;
  // A bare file name would leave the choice of library to the loader's search path, so creation
  // stops before loading anything.
  EXPECT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_ALL, IID_IUnknown, object.ReceiveVoid()),
            CO_E_DLLNOTFOUND);
}

TEST(ClassTable, ClassesOfTheProcessComeBeforeTheRegistry) {
  com::Module module{com::ClassEntry::Of<TestControlObject>(CLSID_TestControl, 0)};
  com::ComPtr<IUnknown> factory;
  ASSERT_EQ(module.GetClassObject(CLSID_TestControl, IID_IUnknown, factory.ReceiveVoid()), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_TestControl, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  com::ComPtr<ITestControl> control;
  ASSERT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_ALL, ITestControl::iid, control.ReceiveVoid()), S_OK);
  // The count belongs to the module in this test, so 1 proves that the object came from the
  // registered factory and not from a library.
  EXPECT_EQ(module.ObjectCount(), 1);
  control.Reset();
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  // A cookie is good for one revocation; the second finds no entry.
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
}

}  // namespace
