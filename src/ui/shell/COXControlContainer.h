// The base of every bar, panel, dialog and manager: owns its widgets and child containers, paints
// them through a back buffer, lays the widgets out in three zones (start, centre, end) and brings
// them and its pop-up menus into line with the host's customisation and the command states.
// A container is no window class: the dialog that holds it answers GetHwnd with its window and
// routes its painting messages here. A manager without a window answers none and does nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/menus/Menus.h"
#include "raster/RasterImageDC.h"
#include "ui/customisation/extensibility/Extension.h"
#include "ui/customisation/extensibility/ImagePath.h"
#include "ui/customisation/extensibility/RegionDecl.h"

namespace OXU {

class COXControl;
class COXGdiPlusBitmap;
using Extensibility::ControlPlacement;

// The private message sent by an edit subclass to its container when it gets the focus.
constexpr UINT kMessageChildEditFocus = WM_USER + 127;
// Posted to the control window: an external button was clicked (second parameter its id).
constexpr UINT kMessageCustomButtonInvoked = WM_USER + 107;
constexpr UINT kMessageContextMenu = WM_USER + 108;

// Customisation bits of a widget.
constexpr int32_t kCtrlDisabledBit = 1;
constexpr int32_t kCtrlHiddenBit = 2;

class COXControlContainer {
 public:
  explicit COXControlContainer(HWND parentWindow);
  virtual ~COXControlContainer();
  COXControlContainer(const COXControlContainer&) = delete;
  COXControlContainer& operator=(const COXControlContainer&) = delete;

  // Handlers for the holding dialog's message map.
  virtual LRESULT OnEraseBkgnd(UINT, WPARAM, LPARAM, bool&) { return 1; }
  virtual LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
  // WM_CTLCOLORSTATIC: a static child reads in the text colour over the container's background,
  // the brush lined up with the container's client area.
  virtual LRESULT OnCtlColor(UINT, WPARAM wParam, LPARAM lParam, bool&);
  virtual LRESULT OnGetCtrlId(UINT, WPARAM, LPARAM, bool&) { return GetCtrlId(); }
  // WM_SETCURSOR: a container that shows a cursor of its own answers 1; the base leaves the
  // pointer to the window's default.
  virtual LRESULT OnSetCursor(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
  }
  // WM_WINDOWPOSCHANGED: a stretched background is made again for a new client size. The
  // message goes on to the default handling, which reports the new size.
  virtual LRESULT OnWindowPosChanged(UINT, WPARAM, LPARAM, bool& handled);

  virtual HWND GetHwnd() const { return nullptr; }
  virtual HWND GetOwnerHwnd() const { return nullptr; }
  HDC GetImageDC() const { return backgroundCopy_.GetMemoryDC(); }
  HDC GetBackBufferDC() const { return backBuffer_.GetMemoryDC(); }

  virtual void OnControlHover(int32_t) {}
  virtual void OnControlClicked(int32_t) {}
  virtual void OnControlDropDown(int32_t) {}
  virtual void OnControlKey(int32_t, UINT) {}
  virtual void PostCustomButtonInvoked(int32_t oxid);
  virtual void PostContextMenu(int32_t value);
  virtual int HasActiveControl() const;
  virtual void NotifyOwner(HWND) {}
  virtual void OnControlEnter(int32_t) {}
  // A widget's edit field lost the focus.
  virtual void OnControlEditDone(int32_t) {}
  // A pop-up slider opened by this container moved to `position` of 0..`range`.
  virtual void SetStatusValue(int32_t /*position*/, int32_t /*range*/) {}
  // The tooltip of an item of a list widget (-1: no item).
  virtual DLString GetTooltipText(int32_t) const { return DLString(); }
  virtual void LayoutControls();
  virtual void ResetControls();
  virtual void GetCtrlCustomizationState(int32_t, int32_t&) const {}
  virtual int32_t GetCtrlState(int32_t) const { return 0; }
  virtual void GetCommandState(int32_t, int32_t& state) const { state = 0; }
  virtual int32_t GetCurrentMouseTool() const { return -1; }
  virtual int32_t GetRequiredExtent() const { return zoneExtent_[0] + zoneExtent_[1] + zoneExtent_[2]; }
  virtual int32_t GetCtrlId() const { return -1; }
  // Pixels across a docked bar, as the control's layout gives it room: a row's height or a
  // column's width; 0 for a container that is no bar.
  virtual int32_t GetThickness() const { return 0; }
  // The name assistive tools know the container's window by; empty for none.
  virtual DLString GetWindowName() const { return DLString(); }
  // Once the control has made all its windows: the window's accessible name, then the same for
  // every child container.
  virtual void OnAllCreated();
  // The container type an extension's layout names this container by; 0 for none.
  virtual int32_t GetContainerId() const { return 0; }
  // The theme region this container takes; 0 for none.
  virtual int32_t GetRegionType() const { return 0; }
  virtual void Refresh() {}
  // The default markup properties changed.
  virtual void OnMarkupModified() {}
  virtual void EnableAll(int flag);
  virtual void UpdateChildren();
  virtual int32_t GetMenuItemOxid(int32_t) const { return -1; }
  virtual COXControl* FindControl(int32_t oxid, bool searchChildren) const;
  virtual COXControlContainer* FindContainer(int32_t oxid);
  virtual int FindSubmenuPosition(int32_t, HMENU) const { return -1; }
  virtual int32_t MapCommandId(int32_t) const { return -1; }
  // Wraps the dialog item `controlId` in a plain widget; none without a window.
  virtual COXControl* AddControl(int32_t controlId, int32_t oxid);
  // Wraps the dialog item in a picture from the PNG resource, sized to the picture or fitted to
  // the item, with its tooltip from the string (none for 0); none without a window.
  COXControl* AddStaticImage(int32_t controlId, int32_t oxid, int32_t tooltipString, int32_t png, bool sizeToImage);
  virtual void DestroyControls();
  virtual void DestroyChildContainers();
  virtual void UpdateControlStates();
  // One widget's part of UpdateControlStates, with the window's own state.
  void UpdateControlState(COXControl* control, bool windowDisabled, bool windowHidden);
  virtual void UpdateControl(int32_t) {}
  virtual void UpdateMenuItem(int32_t, HMENU, int) {}
  virtual void UpdateMenuItems(HMENU menu);
  // The first pop-up of the module's menu resource, its items brought into line with the
  // customisation and the command states, emptied pop-ups and stray separators gone; null when
  // the resource is missing. The caller shows and destroys it.
  HMENU LoadPopupMenu(int32_t resourceId);
  // That menu tracked at the lower left corner of the widget, its command sent to this
  // container's window, and destroyed; nothing without the widget's window or the menu.
  void TrackMenuUnder(int32_t resourceId, const COXControl* widget);
  virtual int32_t GetMenuItemCommand(int32_t) const { return 0; }
  // The skin table: resource ids of the widgets' pictures and texts by role; false when unset.
  virtual bool GetControlProperty(int32_t, int32_t&) const { return false; }
  virtual void PaintOverlay() {}
  virtual void UpdateToolButtons();
  virtual COXControl* FindControlByDlgId(int32_t controlId) const;
  virtual bool IsReady() const { return true; }
  // The work behind a status dialog, and its Cancel button.
  virtual void RunOperation(int32_t) {}
  virtual void CancelOperation(int32_t) {}
  // Native child controls get the "Explorer" style, or none in a dark theme.
  virtual void ApplyTheme();
  // Gives every widget the text colour and the dark flag.
  virtual void ApplyColors();

  // Builds the back buffer: background, child containers, then (when ready) the widgets drawn
  // by the container. A client area without room leaves it as it was.
  void PrepareBackBuffer();
  // A child's part of its parent's painting: this back buffer copied into the parent's, where
  // the window lies in the parent's client area.
  void PaintIntoParent(HDC parentBackBuffer);
  // The background brush over the back buffer, tiled from the client origin.
  void PaintBackground(int width, int height);
  // Takes out of the context's clip the window of every visible widget that paints itself, and
  // of every visible child container, so that copying the back buffer leaves them as they are.
  virtual void ExcludeControlRects(HDC dc) const;
  virtual void ExcludeChildContainerRects(HDC dc) const;
  // A one-pixel frame in the text colour at alpha 130 into the back buffer: just outside the
  // visible widget of that dialog item, or along the edge of the client area.
  void DrawControlOutline(int32_t controlId);
  void DrawClientOutline();
  void CenterControlsHorizontally(int offset);
  void CenterControlsVertically();
  // Greys or removes the pop-up item found for `pseudoId`; 1 when removed.
  int UpdateSubmenuItem(HMENU menu, int32_t pseudoId, int32_t command);
  // Takes the region when it is of this container's type: its background, foreground and dark
  // flag; then hands it to the child containers. A background image that does not load leaves
  // the background as it was. Images come from `sources`.
  void ApplyRegion(const Extensibility::RegionDecl& region, Extensibility::ImageSources sources);
  // A solid background, a tiled bitmap or PNG resource, or a loaded picture; each replaces the
  // others and repaints. A picture is drawn over opaque black.
  void SetBackgroundColor(COLORREF colour);
  void SetBackgroundBitmap(int32_t resourceId);
  void SetBackgroundImage(std::unique_ptr<COXGdiPlusBitmap> picture);
  // The picture stretched over the client area along each axis that is set, tiled along the
  // others: the flags, which a new size follows, and the brush made from them now.
  void SetBackgroundStretch(bool x, bool y);
  void StretchBackground(bool x, bool y);
  bool BackgroundStretchX() const { return stretchX_; }
  bool BackgroundStretchY() const { return stretchY_; }
  const COXGdiPlusBitmap* BackgroundPicture() const { return backgroundPicture_.get(); }
  // Makes the declared button when the placement's container type is this container's (else
  // hands it to the direct child of that type): a tool-bar button of the declaration's xid with
  // its pictures from `sources`, label, tooltip and drop-down part, placed by its placement. A
  // declaration that is no button does nothing.
  void AddExternalButton(const ControlPlacement& placement,
                         Extensibility::ImageSources sources = Extensibility::ImageSources::kAny);
  // Puts an added button into the widget list: at a fixed place (appended), next to the widget
  // its order names (taking that widget's zone), or appended.
  void InsertExternalButton(const Extensibility::Placement& placement, std::unique_ptr<COXControl> button);
  // Removes and destroys the added buttons, here and in every child container.
  void RemoveExternalButtons();
  // Stacks the windows of the added buttons in the order of the widget list.
  void BuildTabOrder();
  void AdoptControl(std::unique_ptr<COXControl> control);
  void AddChildContainer(COXControlContainer* child) { childContainers_.push_back(child); }
  void AddThemedWindow(HWND window) { themedWindows_.push_back(window); }
  // Registers a widget window with the shared tooltip window (made on first use); 0 without
  // a container window or widget window, or when the tooltip window cannot be made.
  int AddTooltip(HWND widget, const DLString& text, int maxWidth);
  HWND GetTooltipWindow() const { return tooltipWindow_; }
  // A widget's picture that did not load: logged once per resource id, the widget drawing
  // without it.
  void ReportMissingPicture(int32_t id);
  const std::set<int32_t>& MissingPictures() const { return missingPictures_; }

  const std::vector<COXControl*>& Controls() const { return controls_; }
  int32_t ZoneExtent(int zone) const { return zoneExtent_[zone]; }
  bool vertical = false;
  COLORREF textColor;
  bool darkTheme = false;

 protected:
  // Greyed or deleted by the rules shared by items and pop-ups; true when deleted.
  bool ApplyMenuItemRules(HMENU menu, UINT item, UINT byFlag, int32_t command, int32_t oxid);

  HWND parentWindow_;
  std::vector<COXControl*> controls_;
  std::vector<COXControlContainer*> childContainers_;
  std::map<int32_t, int32_t> skinResources_;
  HBRUSH backgroundBrush_ = nullptr;
  std::unique_ptr<COXGdiPlusBitmap> backgroundPicture_;
  bool stretchX_ = false;
  bool stretchY_ = false;
  // The client area the stretched brush was made for.
  RECT stretchedFor_{};
  CColorRasterImageDC backBuffer_;
  CColorRasterImageDC backgroundCopy_;
  int32_t zoneExtent_[3] = {0, 0, 0};
  std::vector<HWND> themedWindows_;
  HWND tooltipWindow_ = nullptr;
  std::set<int32_t> missingPictures_;
};

}  // namespace OXU
