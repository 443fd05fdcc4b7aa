// A control that records what the control services ask of it and answers as a test says, and
// the demo package written by the generator host, sealed by the sealing host when a test needs
// a secure container.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/services/IControlOwner.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "platform/win/testing/Driver.h"

namespace OXU::testing {

// One banner or watermark the control was asked to set.
struct BannerCall {
  DLString text;
  int position = -1;  // -1 for a watermark
  bool print = false;
  bool publish = false;
  bool view = false;
  bool locked = false;
};

// A host's answer to the two display requests of an error.
struct InfoRequest {
  int code = 0;
  DLString text;
  long displayAsked = 0;
};

// The bytes of a file, handed out by range as a host serving a secure container does.
class ByteRangeSource : public CSCFReadingCallback {
 public:
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) override;
  std::vector<uint8_t> bytes;
  int requests = 0;
};

class RecordingControl : public IControlOwner {
 public:
  HWND GetControlWindow() override { return nullptr; }
  HINSTANCE GetResourceModule() override { return nullptr; }  // this program's table
  bool IsDocumentLoaded() override { return documentLoaded; }
  DLString GetDocumentTitle(bool evenWithoutDocument) override {
    return documentLoaded || evenWithoutDocument ? documentTitle : DLString();
  }
  DLString GetActiveDocumentFileKind() override { return fileKind; }
  DLString GetExpiryText() override { return expiryText; }
  int GetXRefWarningLevel(int pathType) override { return pathType >= 0 && pathType < 4 ? xrefLevels[pathType] : 0; }
  int GetCompareViewMode() override { return compareViewMode; }
  std::array<uint8_t, 16> GetInitialViewRecord() override { return initialViewRecord; }
  bool GetForceDocViewBehavior() override { return false; }
  bool GetSuppressInfoMessages() override { return suppressInfoMessages; }
  void FireRequestInfoMessageDisplay(int code, const DLString& text, long& display) override;
  bool FireRequestInfoMessageDisplayEx(int code, const DLString& text, bool& answer) override;
  void DisplayHelpTopic(int topic) override { helpTopics.push_back(topic); }
  void CreateFocusViewDialog() override { ++focusViewDialogs; }
  bool IsCommandAvailable(int command) override { return command != 265 || networkPasswordAllowed; }
  void StopBusyAnimation() override { ++busyAnimationStops; }
  void FireFileIsPasswordProtected(int passwordType, long& prompt) override;
  bool FireRequestNetworkCSFPassword(DLString& password) override;
  ZODTriadManager* GetTriadManager() override { return triadManager; }
  DLString GetCurrentUrl() override { return currentUrl; }
  DLString GetHelpFile() override { return helpFile; }
  void DisplayCtrl(int controlId, bool show) override { displayedCtrls.emplace_back(controlId, show); }
  void SetBanner(const DLString& text, int position, bool print, bool publish, bool printLocked,
                 bool publishLocked) override {
    banners.push_back({text, position, print, publish, false, printLocked && publishLocked});
  }
  void SetWatermark(const DLString& text, bool print, bool publish, bool view, bool printLocked, bool publishLocked,
                    bool viewLocked) override {
    banners.push_back({text, -1, print, publish, view, printLocked && publishLocked && viewLocked});
  }
  int GetTotalPages() override { return totalPages; }
  void PutCurrentPageNumber(int page) override { currentPages.push_back(page); }
  bool HasSignatureSettings() override { return hasSignatureSettings; }
  void ApplySignatureItem(int type, const DLString& text) override { signatureItems.emplace_back(type, text); }
  DLString GetSourceExtension() override { return sourceExtension; }
  bool CallerUntrusted() override { return callerUntrusted; }
  void LaunchHyperlink(const DLString& url) override { hyperlinks.push_back(url); }
  void DownloadOriginalToLocalFile() override { ++localDownloads; }
  CDLUICallback* GetUICallback() override { return &uiCallback; }
  IGeneratorReport_Callback* GetGeneratorReportCallback() override { return &reportCallback; }
  CSCFReadingCallback* GetReadingCallback() override { return &stream; }

  bool documentLoaded = true;
  DLString documentTitle{u"Site Plan.xdl"};
  DLString fileKind{u"xdl"};
  DLString expiryText{u"Never"};
  int xrefLevels[4] = {0, 0, 0, 0};
  int compareViewMode = 5;
  std::array<uint8_t, 16> initialViewRecord{};
  bool suppressInfoMessages = false;
  // The host's answers: Display after RequestInfoMessageDisplay, and the Ex answer (when the
  // answer object can be made).
  long hostDisplay = -1;  // -1: leaves it as fired
  bool answerObjectAvailable = true;
  bool hostSuppressesEx = false;

  // The host's password answers: the prompt flag it leaves (-1: as fired) and the network
  // password (none: the answer object cannot be made).
  long hostPrompt = -1;
  bool networkPasswordAllowed = true;
  bool networkAnswerAvailable = true;
  DLString hostNetworkPassword;

  ZODTriadManager* triadManager = nullptr;
  DLString currentUrl;
  DLString helpFile;
  int totalPages = 1;
  bool hasSignatureSettings = false;
  DLString sourceExtension{u"xdl"};
  bool callerUntrusted = false;

  std::vector<std::pair<int, bool>> displayedCtrls;
  std::vector<BannerCall> banners;
  std::vector<int> currentPages;
  std::vector<std::pair<int, DLString>> signatureItems;
  std::vector<DLString> hyperlinks;
  int localDownloads = 0;
  std::vector<InfoRequest> requests;
  std::vector<int> passwordEvents;  // the types FileIsPasswordProtected was fired with
  int networkPasswordRequests = 0;
  int busyAnimationStops = 0;
  std::vector<int> exRequests;
  std::vector<int> helpTopics;
  int focusViewDialogs = 0;
  ByteRangeSource stream;

 private:
  CDLUIDoNothingCallback uiCallback;
  CGeneratorDoNothingCallback reportCallback{nullptr};
};

// A test driver whose failures fail the test.
class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  }
  oxu::win::testing::Driver driver;
};

// The demo package, written once per test program into a folder of its own: its index path.
const std::string& DemoPackage();
// Seals the demo package under the settings (the body of a CSFSecurity element) into a new
// file of the folder; the network password, when the settings ask for one, is `network`. When
// the settings give a redaction password, the demo package is the unredacted content too.
std::string SealDemoPackage(const std::string& folder, const std::string& name, const std::string& settings,
                            const std::string& network = "");
std::vector<uint8_t> ReadFileBytes(const std::string& path);
DLString Wide(const std::string& text);
std::string Narrow(const DLString& text);

}  // namespace OXU::testing
