// The test loader "oxt2dl": reads oxt sources (OxtSource.h) and sends their records to the host
// one by one through the host's DLGEN_DLInsert. Every query's answer goes back into the page
// as a loader comment, so that what the host answered can be read from the page it built.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "hosts/testloader/OxtRecord.h"
#include "hosts/testloader/OxtSource.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

#define OXT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kMessageCode = 11;
constexpr int32_t kLoaderCommentCode = 0x8003;
// The message code under which the loader reports a source it cannot read.
constexpr int32_t kSourceProblem = 0x7001;

using InsertEntry = int (*)(void* target, int code, void* record);

class Instance {
 public:
  Instance(HMODULE host, void* target)
      : insert_(reinterpret_cast<InsertEntry>(GetProcAddress(host, "DLGEN_DLInsert"))), target_(target) {}

  // Parses the source and sends what it sends on opening.
  bool Open(std::string_view text) {
    std::string error;
    if (oxt::ParseSource(text, source_, error)) return Send(source_.opening);
    Report(kSourceProblem, "oxt2dl: " + error);
    return false;
  }

  const std::vector<oxt::Step>& Bookmarks() const { return source_.bookmarks; }
  int PageCount() const { return static_cast<int>(source_.pages.size()); }
  const oxt::Page* PageAt(int page) const {
    return page >= 0 && page < PageCount() ? &source_.pages[static_cast<size_t>(page)] : nullptr;
  }

  bool Send(const std::vector<oxt::Step>& steps) {
    for (const oxt::Step& step : steps) {
      if (step.kind == oxt::Step::kFail) return false;
      if (step.kind == oxt::Step::kThrow) throw std::runtime_error("the source asked the loader to throw");
      Send(step.record);
    }
    return true;
  }

 private:
  int Insert(int code, void* record) { return insert_ ? insert_(target_, code, record) : 0; }

  void Send(const oxt::Record& record) {
    oxt::MadeRecord made(record.fields, variables_);
    const int answer = Insert(record.code, made.Data());
    if (!record.keep.empty()) variables_[record.keep] = answer;
    if (!record.query) return;
    std::u16string comment(record.codeText.begin(), record.codeText.end());
    const std::string number = std::to_string(answer);
    comment += u" = ";
    comment.append(number.begin(), number.end());
    const std::u16string fields = made.Describe();
    if (!fields.empty()) comment += u" | " + fields;
    const char16_t* text = comment.c_str();
    Insert(kLoaderCommentCode, &text);
  }

  void Report(int32_t code, const std::string& text) {
    const std::u16string wide = kernel::FromUtf8(text);
    struct {
      int32_t code;
      const char16_t* text;
    } message{code, wide.c_str()};
    Insert(kMessageCode, &message);
  }

  InsertEntry insert_;
  void* target_;
  oxt::Source source_;
  oxt::Variables variables_;
};

bool ReadWholeFile(const char16_t* path, std::string& text) {
  std::ifstream in(kernel::NativePath(path), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > oxt::kMaxSourceBytes) return false;
  in.seekg(0);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The page's name cut to the capacity; false for a page without a name.
bool CopyName(const oxt::Page& page, char16_t* buffer, int32_t capacity) {
  if (!page.named || !buffer || capacity < 1) return false;
  const std::u16string cut = page.name.substr(0, static_cast<size_t>(capacity) - 1);
  std::copy(cut.begin(), cut.end(), buffer);
  buffer[cut.size()] = u'\0';
  return true;
}

bool Opened(Instance* instance, std::string_view text, int32_t* known, int32_t* pageCount) {
  if (!instance || !instance->Open(text)) return false;
  if (known) *known = 1;
  if (pageCount) *pageCount = instance->PageCount();
  return true;
}

}  // namespace

OXT_EXPORT void* CreateDLL(HMODULE host, HMODULE, void* target) { return new Instance(host, target); }

OXT_EXPORT void DestroyDLL(void* instance) { delete static_cast<Instance*>(instance); }

OXT_EXPORT uint8_t LOADER2DL_OpenFile(void* instance, const char16_t* path, int32_t* known, int32_t* pageCount,
                                      const char16_t*) {
  std::string text;
  if (!path || !ReadWholeFile(path, text)) return 0;
  return Opened(static_cast<Instance*>(instance), text, known, pageCount) ? 1 : 0;
}

// A source in memory is its text, ending at a zero byte.
OXT_EXPORT uint8_t LOADER2DL_OpenFileMemory(void* instance, const void* memory, int32_t* known, int32_t* pageCount,
                                            const char16_t*) {
  if (!memory) return 0;
  const char* text = static_cast<const char*>(memory);
  return Opened(static_cast<Instance*>(instance), std::string_view(text), known, pageCount) ? 1 : 0;
}

OXT_EXPORT uint8_t LOADER2DL_ReadPage(void* instance, int32_t page, char16_t* name, int32_t capacity) {
  auto* self = static_cast<Instance*>(instance);
  const oxt::Page* source = self ? self->PageAt(page) : nullptr;
  if (!source) return 0;
  CopyName(*source, name, capacity);
  return self->Send(source->steps) ? 1 : 0;
}

// A build without it stands for a library that is not a loader.
#ifndef OXT_WITHOUT_CLOSE_FILE
OXT_EXPORT uint8_t LOADER2DL_CloseFile(void*) { return 1; }
#endif

OXT_EXPORT uint8_t LOADER2DL_GetPageName(void* instance, int32_t page, char16_t* buffer, int32_t capacity) {
  const auto* self = static_cast<Instance*>(instance);
  const oxt::Page* source = self ? self->PageAt(page) : nullptr;
  return source && CopyName(*source, buffer, capacity) ? 1 : 0;
}

OXT_EXPORT uint8_t LOADER2DL_LoadBookMarks(void* instance) {
  auto* self = static_cast<Instance*>(instance);
  return self && self->Send(self->Bookmarks()) ? 1 : 0;
}
