// The automation members of the changemark list: how many changemarks the open document has and
// what each one, by its number (from 1, in the order they were made), holds.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

// Answers the host's questions about the changemark list: how many there are and what one of them
// holds. GetChangemarkInfo takes its upper bound from get_NumberChangemarks, which gives 0 without
// an open document, and so goes on to the triad manager only when there is one.
HRESULT COrlixXView::get_NumberChangemarks(SHORT* result) {
  if (result == nullptr) return S_OK;
  *result = documentOpen && triadManager ? static_cast<SHORT>(triadManager->GetApp().GetChangemarkCount()) : 0;
  return S_OK;
}

HRESULT COrlixXView::GetChangemarkInfo(LONG index, BSTR* Guid, BSTR* Title, BSTR* Comment, BSTR* Author, BSTR* Link,
                                       BSTR* Metadata, BSTR* type, BSTR* State, LONG* Time, LONG* PageNum,
                                       LONG* IsEditable) {
  SHORT count = 0;
  get_NumberChangemarks(&count);
  // With 3 changemarks the numbers 1 to 3 pass, and 3 reads element 2 of the app's list. Other
  // numbers answer S_OK and leave the out parameters as the caller set them.
  if (count <= 0 || index < 1 || index > count) return S_OK;
  const CRedlineableDisplayListApp& app = triadManager->GetApp();
  ChangemarkInfo info;
  const CRedlineElement* changemark = app.GetChangemarkElement(index - 1);
  if (changemark == nullptr || !app.GetChangemarkInfo(index - 1, info)) return S_OK;
  Answer(System::GuidToHexString(changemark->GetGuid()), Guid);
  Answer(info.title, Title);
  Answer(info.comment, Comment);
  Answer(info.author, Author);
  Answer(info.hyperlink, Link);
  Answer(DLString(), Metadata);
  Answer(info.category, type);
  Answer(info.state, State);
  if (Time != nullptr) *Time = info.time;
  // The page index counts from 0 and the answer from 1; a changemark that has no page answers 1.
  if (PageNum != nullptr) *PageNum = changemark->GetPage() != nullptr ? changemark->GetPage()->GetPageIndex() + 1 : 1;
  return AnswerFlag(info.own, IsEditable);
}

}  // namespace OXU
