// What the control services ask of the viewer control that owns them: its window and resource
// module, what it knows of the open document, its host-facing flags and events, and the parts it
// lends to the engine (its callbacks). The viewer control implements it; tests record it.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CControlParameters;
class CDLUICallback;
class CSCFReadingCallback;
class IGeneratorReport_Callback;
class IIntegrationOwner;
class ZODTriadManager;

class IControlOwner {
 public:
  // The control window: parent of the error dialogs.
  virtual HWND GetControlWindow() = 0;
  // The module whose string table and dialogs the control uses (a language library or its own).
  virtual HINSTANCE GetResourceModule() = 0;

  // The document-open flag.
  virtual bool IsDocumentLoaded() = 0;
  // The name shown in titles; computed even without a document when `evenWithoutDocument`.
  virtual DLString GetDocumentTitle(bool evenWithoutDocument) = 0;
  // The file kind of the compare document while a compare file opens, else of the current one.
  virtual DLString GetActiveDocumentFileKind() = 0;
  // The current document's expiry date as text, or "Never".
  virtual DLString GetExpiryText() = 0;
  // The host's warning level (0 Warn, 1 Ignore, 2 Abort) for a missing reference of the path
  // type (0 DWG reference, 1 SHX font, 2 DGN reference, 3 DGN font).
  virtual int GetXRefWarningLevel(int pathType) = 0;
  // The compare view mode (5 when nothing is compared).
  virtual int GetCompareViewMode() = 0;
  // The 16-byte view record handed to the view after an open (all zero when there is none).
  virtual std::array<uint8_t, 16> GetInitialViewRecord() = 0;
  // The parameter "forcedocviewbehavior".
  virtual bool GetForceDocViewBehavior() = 0;

  // The SuppressInfoMessages property.
  virtual bool GetSuppressInfoMessages() = 0;
  // RequestInfoMessageDisplay: the host may change `display`.
  virtual void FireRequestInfoMessageDisplay(int code, const DLString& text, long& display) = 0;
  // RequestInfoMessageDisplayEx with a boolean answer object that starts false; false when the
  // answer object could not be made (the event is then not fired).
  virtual bool FireRequestInfoMessageDisplayEx(int code, const DLString& text, bool& answer) = 0;
  virtual void DisplayHelpTopic(int topic) = 0;
  // Whether a command is available in the UI customisation (asking for a network password is
  // command 265).
  virtual bool IsCommandAvailable(int command) = 0;
  // The info bar stops its busy animation and the control updates its child windows, before a
  // password is asked for.
  virtual void StopBusyAnimation() = 0;
  // FileIsPasswordProtected with the password type (0 open, 1 unredacted view, 2 asked by a
  // loader) and the Filename property: the host may set `prompt` to 0 to keep the dialog away.
  virtual void FireFileIsPasswordProtected(int passwordType, long& prompt) = 0;
  // RequestNetworkCSFPassword with a string answer object: what the host left there; false when
  // the answer object could not be made (the event is then not fired).
  virtual bool FireRequestNetworkCSFPassword(DLString& password) = 0;
  virtual void CreateFocusViewDialog() = 0;
  // The triad's document is about to go: a focused review that shows it ends first and gives
  // the triad's own view back. An owner without the review has nothing to end.
  virtual void EndFocusedReview() {}

  // What the parameter object drives on the control. A control that lacks a part (a console
  // host has no banners or signature settings) keeps these answers, which change nothing.
  // The triad manager of the control: its application object holds the banners, colours and
  // settings that parameters change; null before the control made it.
  virtual ZODTriadManager* GetTriadManager() { return nullptr; }
  // The address of the page that holds the control, and the control's help file text.
  virtual DLString GetCurrentUrl() { return DLString(); }
  virtual DLString GetHelpFile() { return DLString(); }
  // Shows or hides a child window of the control by its control id.
  virtual void DisplayCtrl(int /*controlId*/, bool /*show*/) {}
  // A banner text at a position (0 to 11 the print and publish edges, 12 the screen banner),
  // for print and publish, each with its lock (a locked text is not editable by the user).
  virtual void SetBanner(const DLString& /*text*/, int /*position*/, bool /*print*/, bool /*publish*/,
                         bool /*printLocked*/, bool /*publishLocked*/) {}
  virtual void SetWatermark(const DLString& /*text*/, bool /*print*/, bool /*publish*/, bool /*view*/,
                            bool /*printLocked*/, bool /*publishLocked*/, bool /*viewLocked*/) {}
  virtual int GetTotalPages() { return 0; }
  // Page numbers from 1.
  virtual void PutCurrentPageNumber(int /*page*/) {}
  // Whether the markup controller makes a missing signature mark on demand (asks for it and
  // warns when none comes); nothing without a controller.
  virtual void SetAdHocSignatureCreation(bool /*on*/) {}
  // Whether the control made its signature settings yet.
  virtual bool HasSignatureSettings() { return false; }
  // A signature item read from `text` (the item type number, "<|>" and the item's text form):
  // one of that type replaces the control's item of the type; another text changes nothing.
  virtual void ApplySignatureItem(int /*type*/, const DLString& /*text*/) {}
  // The source extension of the document shown (empty without one).
  virtual DLString GetSourceExtension() { return DLString(); }
  virtual void LaunchHyperlink(const DLString& /*url*/) {}
  // Saves the source document to a local file that the user chooses.
  virtual void DownloadOriginalToLocalFile() {}

  // What the file manager asks of the control.
  // The parameter object; null before the control made it.
  virtual CControlParameters* GetParameters() { return nullptr; }
  // The host marked the control safe for untrusted callers: the file manager then takes URLs
  // only and refuses names of local files.
  virtual bool CallerUntrusted() { return false; }
  // Fires the request event of a file request kind 0 to 25 that the host handles.
  virtual void FireFileRequest(int /*kind*/) {}
  // TempOutputFileCreated with an empty Metadata and a boolean answer that starts false; the
  // host's answer goes to `cancel`. False when the answer object could not be made (the event
  // is then not fired).
  virtual bool FireTempOutputFileCreated(int /*kind*/, const DLString& /*fileName*/, bool& /*cancel*/) {
    return false;
  }
  // RequestRasterFileForSignatureMarkup with the user, document id and version; false when the
  // answer objects or the parameters are missing (the event is then not fired).
  virtual bool FireRequestRasterFileForSignatureMarkup(int /*type*/, DLString& /*fileName*/, bool& /*handled*/) {
    return false;
  }
  // RequestSignatureStrings with the five serialised marks (signature image, initials image,
  // seal image, name, title) as string answers; false when it could not be fired.
  virtual bool FireRequestSignatureStrings(std::array<DLString, 5>& /*marks*/, bool& /*handled*/,
                                           bool& /*suppressDialog*/) {
    return false;
  }
  // The control as the integration bridge sees it; null when it cannot serve one.
  virtual IIntegrationOwner* GetIntegrationOwner() { return nullptr; }
  // The folders of the newest raster image and stamp file the markup manager remembers.
  virtual DLString GetRecentRasterImageFolder() { return DLString(); }
  virtual DLString GetRecentStampFileFolder() { return DLString(); }

  virtual CDLUICallback* GetUICallback() = 0;
  virtual IGeneratorReport_Callback* GetGeneratorReportCallback() = 0;
  virtual CSCFReadingCallback* GetReadingCallback() = 0;

 protected:
  ~IControlOwner() = default;
};

// The text of a string-table entry of the owner's resource module; empty when missing.
DLString LoadResourceString(IControlOwner& owner, unsigned id);

}  // namespace OXU
