// The layers of the open document as the host sees them: one visibility entry per layer of the
// current page, in the view's order, which the layer members index from 0.
#include <algorithm>

#include "control/COrlixXView.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CThumbnailPanel.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "ui/shell/ZODLayersCtrl.h"
#include "view/ZODCompareController.h"

namespace OXU {

bool COrlixXView::RefreshLayerList() {
  std::vector<LayerEntry> read;
  if (ZODCompareController* controller = OpenDocumentController()) {
    LayerEntry entry;
    for (int index = 0; controller->GetLayerInfo(index, entry.id, entry.name, entry.onByDefault, entry.visible); ++index)
      read.push_back(entry);
  }
  const bool changed = !std::equal(read.begin(), read.end(), layerList.begin(), layerList.end(),
                                   [](const LayerEntry& a, const LayerEntry& b) { return a.visible == b.visible; });
  layerList = std::move(read);
  return changed;
}

bool COrlixXView::HasActiveDocument() {
  return documentOpen && triadManager && triadManager->GetCurrentDocument() != nullptr;
}

HRESULT COrlixXView::GetLayerData(BSTR* LayerData) {
  if (!HasActiveDocument()) return S_OK;
  RefreshLayerList();
  DLString text;
  for (const LayerEntry& layer : layerList) text += layer.visible ? u"1" : u"0";
  return Answer(text, LayerData);
}

HRESULT COrlixXView::SetLayerData(BSTR LayerData) {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr) return S_OK;
  RefreshLayerList();
  const DLString text = FromBstr(LayerData);
  if (text.GetLength() != static_cast<int>(layerList.size())) return S_OK;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c == u'0' || c == u'1') controller->SetLayerVisible(layerList[static_cast<size_t>(i)].id, c == u'1');
  }
  RefreshLayerList();
  RedrawDocumentWindow();
  return S_OK;
}

namespace {

constexpr int kLayersCommand = 126;

}  // namespace

HRESULT COrlixXView::ShowLayerInfo() {
  if (documentOpen) ShowLayersDialog();
  return S_OK;
}

// Every change in the dialog is applied to the view at once; the list the host reads is made
// again afterwards. (The thumbnails that would be drawn again have no panel in this control.)
void COrlixXView::ShowLayersDialog() {
  if (OpenDocumentController() == nullptr || !IsCommandAvailable(kLayersCommand)) return;
  HideSplash();
  ZODLayersCtrl dialog(&layersOwner);
  dialog.DoModal(GetActiveWindow() != nullptr ? GetActiveWindow() : Window());
  // The host hears of a change the user made; reading the layers again later tells it nothing.
  if (RefreshLayerList()) viewEvents.Fire_LayersChanged();
  RedrawDocumentWindow();
  // The thumbnails show the layers as they were.
  if (CThumbnailPanel* thumbnails = panelContainer ? panelContainer->GetThumbnailPanel() : nullptr)
    thumbnails->MarkAllThumbnailsDirty();
}

HRESULT COrlixXView::GetNumberOfLayers(INT* pVal) {
  if (pVal == nullptr) return S_OK;
  *pVal = 0;
  if (!HasActiveDocument()) return S_OK;
  RefreshLayerList();
  *pVal = static_cast<INT>(layerList.size());
  return S_OK;
}

HRESULT COrlixXView::GetLayerState(INT index, BSTR* Name, LONG* DefaultVisibility, LONG* CurrentVisibility) {
  AnswerFlag(false, CurrentVisibility);
  if (OpenDocumentController() == nullptr) return S_OK;
  RefreshLayerList();
  if (index < 0 || index >= static_cast<INT>(layerList.size())) return S_OK;
  const LayerEntry& layer = layerList[static_cast<size_t>(index)];
  Answer(layer.name, Name);
  AnswerFlag(layer.onByDefault, DefaultVisibility);
  return AnswerFlag(layer.visible, CurrentVisibility);
}

HRESULT COrlixXView::SetLayerState(INT index, LONG CurrentVisibility) {
  ZODCompareController* controller = OpenDocumentController();
  if (!HasActiveDocument() || controller == nullptr) return S_OK;
  RefreshLayerList();
  if (index < 0 || index >= static_cast<INT>(layerList.size())) return S_OK;
  controller->SetLayerVisible(layerList[static_cast<size_t>(index)].id, CurrentVisibility != 0);
  RefreshLayerList();
  RedrawDocumentWindow();
  return S_OK;
}

}  // namespace OXU
