// The base of the publish options dialogs: it runs the dialog's template modally on a stored
// settings record of the publish driver, reads the current page when it opens, and holds the
// groups of controls every options dialog is built from (paper, output pages, password,
// layering, colouring, rotation, markup reports, output choice). A dialog names the control ids
// of its groups and fills and applies them in its own order.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/tasks/COXPageInfo.h"

namespace OXU {

class COXExportSettings;
class IExportHost;

class PublishOptionsDialog {
 public:
  struct PaperIds {
    int useDefault, fitTo, list, label;
  };
  struct PagesIds {
    int frame, all, current, designated, edit, example;
  };
  struct PasswordIds {
    int protect, password, confirm;
  };
  struct LayeringIds {
    int layering, all, visible;
  };
  struct ColouringIds {
    int documentList, markupLabel, markupList;
  };
  struct RotationIds {
    int frame, label, check;
  };
  struct ReportIds {
    int frame, changemarks, redactions;
  };
  struct ChoiceIds {
    int frame, fileOnly, email;
  };
  // The Help button and its context, and the button of the banner editor (0 for none) with the
  // banners it edits.
  struct HelpAndBanners {
    int help, helpContext, banners;
    bool printBanners;
  };

  // Longest texts read from the edits.
  static constexpr int kPageRangeLength = 256;
  static constexpr int kPasswordLength = 1024;

  virtual ~PublishOptionsDialog() = default;

  // IDOK (1) after Publish, IDCANCEL (2) after Cancel; -1 when the dialog could not be made.
  // Owned by the parent given, else by the control's dialog parent.
  intptr_t DoModal(HWND parent = nullptr);
  // The "Create" choice of a file or a mail message is offered.
  void OfferOutputChoice(bool offer) { outputChoice_ = offer; }

 protected:
  PublishOptionsDialog(IExportHost& host, int templateId, HelpAndBanners buttons)
      : host_(host), templateId_(templateId), buttons_(buttons) {}
  // After the banner editor closed.
  virtual void OnBannersEdited() {}

  virtual void OnInitDialog() = 0;
  // A command the dialog handles itself; false for one it leaves to the base.
  virtual bool OnCommand(int id, int notification) = 0;
  // Applies the groups; false keeps the dialog open.
  virtual bool OnPublish() = 0;

  // ---- controls
  void Check(int id, bool on);
  bool IsChecked(int id) const;
  bool IsEnabled(int id) const;
  void Enable(std::initializer_list<int> ids, bool on);
  void Show(std::initializer_list<int> ids, bool on);
  // Warns with strings of the module: the text and the caption.
  void Warn(unsigned textId, unsigned captionId);
  void Warn(const DLString& text, unsigned captionId);
  // The edit gets the focus with its whole text selected.
  void FocusAndSelect(int id);
  void FillList(int id, std::initializer_list<unsigned> stringIds, int selected);
  int Selection(int id) const;

  // ---- the groups
  // The paper and output pages groups' own commands; false for any other.
  bool OnPaperOrPagesCommand(const PaperIds& paper, const PagesIds& pages, int id, int notification);

  void FillPaper(const PaperIds& ids, const COXExportSettings& settings);
  void OnPaperChoice(const PaperIds& ids);
  void ApplyPaper(const PaperIds& ids, COXExportSettings& settings);
  // "8.50 x 11.00 in" for a letter page, and the accessible name of the default choice.
  void ShowPageSize(const PaperIds& ids, const DLString& label);
  DLString PageSizeLabel() const;

  void FillPages(const PagesIds& ids, const COXExportSettings& settings);
  void OnPagesChoice(const PagesIds& ids, int clicked);
  void OnPageRangeTyped(const PagesIds& ids);
  bool ApplyPages(const PagesIds& ids, COXExportSettings& settings);

  void FillPassword(const PasswordIds& ids, int32_t passwordProtected);
  void OnPasswordProtect(const PasswordIds& ids);
  // False (after the warning) for a blank password or a confirmation that differs; the
  // password empty when the box is not checked.
  bool ReadPassword(const PasswordIds& ids, DLString& password);

  bool LayersAvailable() const;
  // Layers on: mode 2 (all) or 3 (visible).
  void FillLayering(const LayeringIds& ids, bool on, int32_t mode);
  // The layer mode the controls show now: 0 off, 2 all, 3 visible.
  int32_t LayeringFromControls(const LayeringIds& ids);

  void FillColouring(const ColouringIds& ids, const COXExportSettings& settings);
  void ApplyColouring(const ColouringIds& ids, COXExportSettings& settings);

  void FillRotation(const RotationIds& ids, const COXExportSettings& settings);
  void ApplyRotation(const RotationIds& ids, COXExportSettings& settings);

  // False when the markup frame and both boxes were disabled for want of an open markup.
  bool FillReports(const ReportIds& ids, const COXExportSettings& settings);
  void ApplyReports(const ReportIds& ids, COXExportSettings& settings);

  void FillOutputChoice(const ChoiceIds& ids, const COXExportSettings& settings);
  void ApplyOutputChoice(const ChoiceIds& ids, COXExportSettings& settings);

  // " - Finalize" or " - Draft" after the caption while the document has pending redactions.
  void AddCaptionSuffix(const COXExportSettings& settings);

  IExportHost& host_;
  HWND window_ = nullptr;
  COXPageInfo page_;
  bool outputChoice_ = false;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  int templateId_;
  HelpAndBanners buttons_;
  HWND parent_ = nullptr;
};

}  // namespace OXU
