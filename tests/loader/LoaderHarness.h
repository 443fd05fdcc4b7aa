// A loader instance talking to the recording host, in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "loader/CFennick2DLApp.h"
#include "loader/RecordingHost.h"
#include "platform/com/registry/RegistryApi.h"
#include "platform/kernel/modules.h"
#include "support/ScratchFolder.h"
#include "support/UemfMetafile.h"

namespace loadertest {

// Copies each char into one char16_t without decoding, so it is right for ASCII text only; a
// multi-byte UTF-8 character would come out as several wrong units.
inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A test calls Host(version) first, adjusts the answer, then calls Loader() and opens a file. The
// recorded calls are read back from the host reference.
class LoaderHarness : public testing::Test {
 protected:
  LoaderHarness() {
    const std::u16string library = Wide(OXU_RECORDING_HOST);
    host_ = LoadLibraryW(library.c_str());
    // The pointer leads into the loaded library, so Host() can be called only while host_ stays
    // loaded.
    reset_ = reinterpret_cast<recording::Host* (*)(int)>(GetProcAddress(host_, "RecordingHostReset"));
    ::setenv("OXU_REGISTRY_DIR", scratch_.Native("registry").c_str(), 1);
  }
  ~LoaderHarness() override {
    // The loader was built on host_, so it goes before FreeLibrary unloads the code behind that
    // handle.
    app_.reset();
    ::unsetenv("OXU_REGISTRY_DIR");
    if (host_) FreeLibrary(host_);
  }

  // A host of that version; settings are set on the answer before the loader is made.
  recording::Host& Host(int version) { return *reset_(version); }
  OXU::CFennick2DLApp& Loader() {
    // A second call replaces the first loader and destroys it, so references from earlier calls
    // dangle.
    app_ = std::make_unique<OXU::CFennick2DLApp>(host_, nullptr, nullptr);
    return *app_;
  }

  // A page list naming the files (with a Portrait orientation unless told otherwise).
  std::string WriteGroupFile(const std::string& name, const std::vector<std::string>& files, bool orientation = true) {
    std::ofstream out(scratch_.Native(name));
    out << "[General]\nTotal number of pages=" << files.size() << "\n";
    // Sections count from 1 while the vector counts from 0: files[0] lands under [Page 1].
    for (size_t i = 0; i < files.size(); ++i) {
      out << "[Page " << i + 1 << "]\nFileName=" << files[i] << "\n";
      if (orientation) out << "Orientation=Portrait\n";
    }
    return scratch_.Native(name);
  }
  std::string WriteLetterMetafile(const std::string& name) {
    // The size is in hundredths of a millimetre: 21590 by 27940 is 215.9 by 279.4 mm, or 8.5 by 11
    // inches.
    testsupport::WriteUemfMetafile(scratch_.Native(name), 21590, 27940, {{"Invoice 4711"}});
    return scratch_.Native(name);
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(scratch_.Native(name)) << text;
    return scratch_.Native(name);
  }
  // The test's print component, registered where the loader looks for it.
  static bool RegisterAnsweringPrinter() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\OXU\\Kavendry Now", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != 0)
      return false;
    const std::u16string folder = Wide(OXU_ANSWERING_PRINTER);
    // The size is in bytes and includes the terminating null, as REG_SZ data requires.
    const bool set = RegSetValueExW(key, u"Install Directory", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                    static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t))) == 0;
    RegCloseKey(key);
    return set;
  }
  bool Open(OXU::CFennick2DLApp& loader, const std::string& path, const char16_t* format, int32_t* count = nullptr) {
    int32_t known = 0;
    int32_t pages = 0;
    const bool opened = loader.OpenFile(Wide(path).c_str(), &known, &pages, format);
    // The count is handed out even when opening fails; it is then 0 unless the loader wrote to it.
    if (count) *count = pages;
    return opened;
  }

  testsupport::ScratchFolder scratch_;
  HMODULE host_ = nullptr;
  recording::Host* (*reset_)(int) = nullptr;
  std::unique_ptr<OXU::CFennick2DLApp> app_;
};

// Reduces records to their codes in order, so one comparison checks presence, order and absence of
// extras.
inline std::vector<int> Codes(const std::vector<recording::Insert>& inserts) {
  std::vector<int> codes;
  for (const recording::Insert& insert : inserts) codes.push_back(insert.code);
  return codes;
}

}  // namespace loadertest
