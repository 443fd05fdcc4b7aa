// A control that records what the control services ask of it and answers as a test says, and
// the demo package written by the generator host, sealed by the sealing host when a test needs
// a secure container.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/services/IControlOwner.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "platform/win/testing/Driver.h"

namespace OXU::testing {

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
