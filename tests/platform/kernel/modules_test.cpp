/*
 * Loads shared objects through the Win32 module calls and looks up entry points, file names and
 * version data in them. zlib serves as a real library, once under its own name and once as a copy
 * that a Windows-style name must find. A handle from LoadLibraryW is given back with FreeLibrary,
 * while one looked up by address with the unchanged-refcount flag is not.
 */
#include "platform/kernel/modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

#include "platform/kernel/last_error.h"
#include "platform/kernel/version_info.h"

namespace {

TEST(KernelModules, LoadsALibraryAndCallsItsEntryPoint) {
  HMODULE zlib = LoadLibraryW(u"libz.so.1");
  ASSERT_NE(zlib, nullptr);
  using Crc32 = unsigned long (*)(unsigned long, const unsigned char*, unsigned);
  auto crc32 = reinterpret_cast<Crc32>(GetProcAddress(zlib, "crc32"));
  ASSERT_NE(crc32, nullptr);
  // Calling through the pointer shows that the address really is the function asked for, which a
  // null check alone could not.
  EXPECT_EQ(crc32(0, reinterpret_cast<const unsigned char*>("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(GetProcAddress(zlib, "no_such_entry"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(zlib));

  EXPECT_EQ(LoadLibraryW(u"MSIMG32.DLL"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// Libraries named by their Windows file name load from "libX.so" in the folder named.
TEST(KernelModules, AWindowsLibraryNameLoadsTheSharedObjectBesideIt) {
  testsupport::ScratchFolder folder;
  // The copy gets a name of its own, so just the mapping from zcopy.dll to libzcopy.so can find
  // it. ZCopy.DLL would need libZCopy.so, which is not there.
  std::filesystem::copy_file("/lib/x86_64-linux-gnu/libz.so.1", folder.path() / "libzcopy.so");
  const std::u16string windowsName = folder.Wide("ZCopy.DLL");
  EXPECT_EQ(LoadLibraryW(windowsName.c_str()), nullptr) << "the stem keeps its letter case";
  const std::u16string plainName = folder.Wide("zcopy.dll");
  HMODULE copy = LoadLibraryW(plainName.c_str());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(GetProcAddress(copy, "crc32"), nullptr);
  EXPECT_TRUE(FreeLibrary(copy));
  // Nothing is left before the extension to build a library name from.
  EXPECT_EQ(LoadLibraryW(u".dll"), nullptr);
}

// The module holding an address, by its file name.
std::u16string ModuleFileOf(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module)) {
    return {};
  }
  char16_t path[1024];
  return std::u16string(path, GetModuleFileNameW(module, path, 1024));
}

TEST(KernelModules, AModuleFindsItsOwnPathAndVersion) {
  // The address of a static lies inside the module that defines it, here the test program, so it
  // can identify that module.
  static const int here = 0;
  EXPECT_TRUE(ModuleFileOf(reinterpret_cast<const void*>(&GetModuleFileNameW)).ends_with(u"/libOxuPlatform.so"));
  const std::u16string path = ModuleFileOf(&here);
  EXPECT_TRUE(path.ends_with(u"/test_platform_kernel"));

  HMODULE self = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&here), &self));
  char16_t cut[5];
  // Five places hold four characters and the terminator; the cut shows in the last error, not in a
  // zero result.
  EXPECT_EQ(GetModuleFileNameW(self, cut, 5), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
  VS_FIXEDFILEINFO block{};
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), handle, size, &block));
  void* value = nullptr;
  UINT valueLength = 0;
  ASSERT_TRUE(VerQueryValueW(&block, u"\\", &value, &valueLength));
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(info->dwSignature, VS_FFI_SIGNATURE);
  // The high word is the major and the low word the minor number, so this is 1.0.
  EXPECT_EQ(info->dwProductVersionMS, 0x00010000u);
  EXPECT_FALSE(VerQueryValueW(&block, u"\\StringFileInfo", &value, &valueLength));
  EXPECT_EQ(GetFileVersionInfoSizeW(u"/no/such/module.so", &handle), 0u);
}

}  // namespace
