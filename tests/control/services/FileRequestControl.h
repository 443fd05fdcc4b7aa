// A control for the file manager's requests: it records the request events it is asked to fire
// and answers the host's side of the output and signature events as a test says.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "ControlFixture.h"
#include "control/services/CControlParameters.h"

namespace OXU::testing {

class FileRequestControl : public RecordingControl {
 public:
  CControlParameters* GetParameters() override { return &parameters; }
  void FireFileRequest(int kind) override { firedRequests.push_back(kind); }
  bool FireTempOutputFileCreated(int kind, const DLString& fileName, bool& cancel) override {
    if (!answerObjects) return false;
    outputs.emplace_back(kind, fileName);
    cancel = hostCancels;
    return true;
  }
  bool FireRequestRasterFileForSignatureMarkup(int type, DLString& fileName, bool& handled) override {
    if (!answerObjects) return false;
    signatureRequests.push_back(type);
    fileName = hostSignatureFile;
    handled = hostHandles;
    return true;
  }
  bool FireRequestSignatureStrings(std::array<DLString, 5>& marks, bool& handled, bool& suppressDialog) override {
    if (!answerObjects) return false;
    marksAsked = marks;
    marks = hostMarks;
    handled = hostHandles;
    suppressDialog = hostSuppressesDialog;
    return true;
  }
  DLString GetRecentRasterImageFolder() override { return recentRasterFolder; }
  DLString GetRecentStampFileFolder() override { return recentStampFolder; }
  IIntegrationOwner* GetIntegrationOwner() override { return integrationOwner; }

  CControlParameters parameters;
  IIntegrationOwner* integrationOwner = nullptr;
  DLString recentRasterFolder;
  DLString recentStampFolder;
  // The host's side: whether the answer objects can be made, and what it answers.
  bool answerObjects = true;
  bool hostCancels = false;
  bool hostHandles = false;
  bool hostSuppressesDialog = false;
  DLString hostSignatureFile;
  std::array<DLString, 5> hostMarks;

  std::vector<int> firedRequests;
  std::vector<std::pair<int, DLString>> outputs;
  std::vector<int> signatureRequests;
  std::array<DLString, 5> marksAsked;
};

}  // namespace OXU::testing
