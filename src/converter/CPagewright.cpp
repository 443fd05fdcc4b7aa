/*
 * Passes each call of the exported converter class on to one CPagewrightImpl, so that users of the
 * library depend on none of its internals. State, call-order checks and conversion work live in
 * that object, and the exceptions it throws pass through here unchanged.
 */
#include "converter/CPagewright.h"

#include "converter/CPagewrightImpl.h"

namespace Pagewright {

namespace {

// The public interface says FILE*, but the pointer must really be an OXU_FILE of the file layer.
// The cast only changes the type back, so a stream from the C library's fopen would be misread.
OXU_FILE* VirtualFileOf(FILE* source) { return reinterpret_cast<OXU_FILE*>(source); }

}  // namespace

CPagewright::CPagewright(IPagewrightStatus* status) : impl_(new CPagewrightImpl(status)) {}
// The implementation is owned by a plain pointer and deleted here, where its type is complete; the
// header only declares it.
CPagewright::~CPagewright() { delete impl_; }

void CPagewright::StartDocument(const char16_t* folder, const char16_t* file) { impl_->StartDocument(folder, file); }
void CPagewright::SetSourceDocument(const char16_t* name) { impl_->SetSourceDocument(name); }
void CPagewright::SetSourceDocumentInMemory(FILE* source) { impl_->SetSourceDocumentInMemory(VirtualFileOf(source)); }
void CPagewright::SetFileFormat(const char16_t* extension) { impl_->SetFileFormat(extension); }
void CPagewright::SetXdlTitle(const char16_t* title) { impl_->SetXdlTitle(title); }
void CPagewright::SetSourceApplication(const char16_t* text) { impl_->SetSourceApplication(text); }
// The second argument is ignored, here and in OpenSourceFileInMemory.
void CPagewright::OpenSourceFile(const char16_t* path, int) { impl_->OpenSourceFile(path); }
void CPagewright::OpenSourceFileInMemory(FILE* source, int) { impl_->OpenSourceFileInMemory(VirtualFileOf(source)); }
int CPagewright::AppendFile(const char16_t* path, int insertAt) { return impl_->AppendFile(path, insertAt); }
void CPagewright::SetMultiSourcePageCount(int pageCount) { impl_->SetMultiSourcePageCount(pageCount); }
bool CPagewright::AutoRecognize(const char16_t* path, char16_t* out, int length) {
  return impl_->AutoRecognize(path, out, length);
}
void CPagewright::CreateTextDump(bool on) { impl_->CreateTextDump(on); }
void CPagewright::SetThumbNails(OXU::ThumbNailType type) { impl_->SetThumbNails(type); }
void CPagewright::SetThumbNailSize(int size) { impl_->SetThumbNailSize(size); }
void CPagewright::CreatePageSizes(bool on) { impl_->CreatePageSizes(on); }
void CPagewright::MetricPageSizes(bool on) { impl_->MetricPageSizes(on); }
void CPagewright::CompressDLFiles(bool on) { impl_->CompressDLFiles(on); }
void CPagewright::AddStamp(const char16_t* image, const char16_t* text, StampPosition position) {
  impl_->AddStamp(image, text, position);
}
void CPagewright::AddDocLink(const DLDocLink& link) { impl_->AddDocLink(link); }
void CPagewright::AddHyperLink(double a, double b, int page, OXU::DLDocLinkType type, const char16_t* text1,
                               const char16_t* text2, const char16_t* text3, double c, double d) {
  impl_->AddHyperLink(a, b, page, type, text1, text2, text3, c, d);
}
void CPagewright::InsertDocLinks(DocLinkList* links) { impl_->InsertDocLinks(links); }
void CPagewright::ConvertAllPages() { impl_->ConvertAllPages(); }
void CPagewright::ConvertSinglePage(int page) { impl_->ConvertSinglePage(page); }
// Gives 0 when no document is under way, so it also works before StartDocument.
int CPagewright::GetTotalPageCount() { return impl_->GetTotalPageCount(); }
void CPagewright::CloseSourceFile() { impl_->CloseSourceFile(); }
void CPagewright::FinishDocument() { impl_->FinishDocument(); }

}  // namespace Pagewright
