#include "platform/com/ole/Stream.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/com/ComObject.h"

namespace {

// What tells our streams apart from others, for GetHGlobalFromStream.
struct IGlobalMemoryStream : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{6F1F2A73-0B8E-4B64-9D3A-6C2E5B7D0F41}");
  virtual HGLOBAL Block() = 0;
};

// The block and its content's size, shared by a stream and its clones.
struct Storage {
  HGLOBAL block = nullptr;
  ULONGLONG size = 0;
  bool deleteOnRelease = false;
  ~Storage() {
    if (deleteOnRelease && block) GlobalFree(block);
  }
  char* Bytes() const { return static_cast<char*>(block); }
  // Room for `needed` bytes, moving to a larger block of our own when the block is too small.
  bool Reserve(ULONGLONG needed) {
    const SIZE_T capacity = GlobalSize(block);
    if (needed <= capacity) return true;
    if (needed > (ULONGLONG{1} << 40)) return false;
    const SIZE_T grown = std::max<SIZE_T>(static_cast<SIZE_T>(needed), capacity * 2);
    HGLOBAL larger = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, grown);
    if (larger == nullptr) return false;
    if (size) std::memcpy(larger, block, static_cast<size_t>(size));
    GlobalFree(block);
    block = larger;
    return true;
  }
};

class GlobalStream final : public com::Object<GlobalStream, IStream, IGlobalMemoryStream> {
 public:
  explicit GlobalStream(std::shared_ptr<Storage> storage, ULONGLONG position = 0)
      : storage_(std::move(storage)), position_(position) {}

  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    if (buffer == nullptr && size) return STG_E_INVALIDPOINTER;
    const ULONGLONG available = position_ < storage_->size ? storage_->size - position_ : 0;
    const ULONG count = static_cast<ULONG>(std::min<ULONGLONG>(size, available));
    if (count) std::memcpy(buffer, storage_->Bytes() + position_, count);
    position_ += count;
    if (read) *read = count;
    return count == size ? S_OK : S_FALSE;
  }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    if (written) *written = 0;
    if (data == nullptr && size) return STG_E_INVALIDPOINTER;
    const ULONGLONG end = position_ + size;
    if (!storage_->Reserve(end)) return STG_E_MEDIUMFULL;
    if (size) std::memcpy(storage_->Bytes() + position_, data, size);
    position_ = end;
    storage_->size = std::max(storage_->size, end);
    if (written) *written = size;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    LONGLONG base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(storage_->size); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    const LONGLONG target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(target);
    if (position) position->QuadPart = position_;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (!storage_->Reserve(size.QuadPart)) return STG_E_MEDIUMFULL;
    if (size.QuadPart > storage_->size) {
      std::memset(storage_->Bytes() + storage_->size, 0, static_cast<size_t>(size.QuadPart - storage_->size));
    }
    storage_->size = size.QuadPart;
    return S_OK;
  }
  HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
    if (target == nullptr) return STG_E_INVALIDPOINTER;
    const ULONGLONG available = position_ < storage_->size ? storage_->size - position_ : 0;
    const ULONG count = static_cast<ULONG>(std::min<ULONGLONG>({size.QuadPart, available, 0xFFFFFFFFu}));
    ULONG put = 0;
    const HRESULT hr = target->Write(storage_->Bytes() + position_, count, &put);
    position_ += count;
    if (read) read->QuadPart = count;
    if (written) written->QuadPart = put;
    return hr;
  }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = storage_->size;
    return S_OK;
  }
  HRESULT Clone(IStream** copy) override {
    if (copy == nullptr) return STG_E_INVALIDPOINTER;
    return com::CreateInstance<GlobalStream>(nullptr, IID_IStream, reinterpret_cast<void**>(copy), storage_, position_);
  }
  HGLOBAL Block() override { return storage_->block; }

 private:
  std::shared_ptr<Storage> storage_;
  ULONGLONG position_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  auto storage = std::make_shared<Storage>();
  storage->deleteOnRelease = deleteOnRelease != FALSE;
  if (block == nullptr) {
    block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (block == nullptr) return E_OUTOFMEMORY;
    storage->block = block;
  } else {
    if (GlobalLock(block) == nullptr) return E_INVALIDARG;  // not a live block
    GlobalUnlock(block);
    storage->block = block;
    storage->size = GlobalSize(block);
  }
  return com::CreateInstance<GlobalStream>(nullptr, IID_IStream, reinterpret_cast<void**>(stream), storage);
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
  if (stream == nullptr || block == nullptr) return E_INVALIDARG;
  *block = nullptr;
  com::ComPtr<IGlobalMemoryStream> ours = com::ComPtr<IGlobalMemoryStream>::QueryFrom(stream);
  if (!ours) return E_INVALIDARG;
  *block = ours->Block();
  return S_OK;
}
