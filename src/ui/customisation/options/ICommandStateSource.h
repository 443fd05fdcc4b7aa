// What the customisation manager reads, afresh on every question, to work out a command's
// state: the control's document and compare view, its parameter keys, and the state of the
// markup files, the selection, the clipboard and the panels. The control answers; a part the
// control does not have answers as absent (false, 0).
#pragma once

#include "foundation/DLString.h"

namespace OXU {

enum class CommandFact {
  DocumentLoaded,
  ReplayingEditMarkup,    // the host's preset edit markup is being opened during start-up
  ReplayingReviewMarkup,  // likewise the preset review markups
  EditMarkupOpen,
  EditMarkupDirty,
  StampTemplateOpen,
  StampTemplateDirty,
  MarkupBurnedIn,
  RedactionsNotBurnedIn,
  IntegrationMode,
  IntegrationSuppliesSource,  // the integration can hand over the source document
  TakeoffTemplateOpen,
  TakeoffTemplateDirty,
  RasterDocument,
  RasterCompareDocument,
  DisplayListFile,
  OpenFileIsXdl,
  OcrFile,
  CurrentPageChecked,  // the document's image check of the current page
  SelectionMode,
  SelectionItems,
  ViewLoaded,
  TextSelected,
  ClipboardHasMarkups,
  ClipboardHasText,
  ClipboardHasBitmap,
  CompareSwitch,
  CompareAttached,
  CompareAligned,
  AllowPageControl,
  MeasurementNeedsCalibration,
  PageScaleFixed,  // the current page's measurement scale is of the fixed kind
  MirrorAccepted,  // the view can mirror the current page
  HasBookmarks,
  TriadEntriesEmpty,
  LiveMarkupElement,
  IncompleteSignature,
  ChangemarksConfigured,  // changemark types are configured or a markup document has one
  InfoBarSearchMissingOrEmpty,
  InfoBarSearchHasResults,
  ExternalCurrentBookmark,
  ExistingMarkupsRecorded,
  AuxiliaryObject,
  AttachedSourceProvider,
  MarkupLoaded,
};

enum class CommandCount {
  TotalPages,
  CurrentPage,  // -1 when there is none
  CompareTotalPages,
  CompareCurrentPage,
  OpenMarkups,
  IntegrationMarkups,
  EditableIntegrationMarkups,
  IntegrationStampTemplates,
  ThumbnailSize,
  SelectedMarkups,
  DeletableSelectedMarkups,
  Layers,
  MeasureCategoryKind,  // -1 when there is no current measure category
  ViewPins,
  ViewHistoryEntries,
  ViewHistoryPosition,
};

class ICommandStateSource {
 public:
  virtual ~ICommandStateSource() = default;
  virtual bool GetFact(CommandFact fact) = 0;
  virtual int GetCount(CommandCount count) = 0;
  virtual int GetCompareViewMode() = 0;
  // A Boolean parameter key by its lower-case name (the panel keys included), and the text
  // of a text key.
  virtual bool GetKey(const char16_t* name) = 0;
  virtual DLString GetKeyText(const char16_t* name) = 0;
  // The open document's tool state (undo 8, redo 9, hyperlinks 38...).
  virtual bool IsToolStateEnabled(int state) = 0;
  // The parameter object's switch of a view tool (148-152, 154-157).
  virtual bool IsViewToolSwitchOn(int command) = 0;
};

}  // namespace OXU
