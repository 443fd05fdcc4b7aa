// The loader's channel to its host: the host's user value and its DLGEN_DLInsert entry.
#pragma once

namespace OXU {

using DLInsertEntry = int (*)(void* user, int code, void* record);

class ZODGeneratorCallback {
 public:
  ZODGeneratorCallback(void* user, DLInsertEntry entry) : user_(user), entry_(entry) {}
  virtual ~ZODGeneratorCallback() = default;
  ZODGeneratorCallback(const ZODGeneratorCallback&) = delete;
  ZODGeneratorCallback& operator=(const ZODGeneratorCallback&) = delete;

  // The host's answer; 0, with nothing sent, without an entry.
  virtual int Insert(int code, void* record) { return entry_ ? entry_(user_, code, record) : 0; }
  bool IsBound() const { return entry_ != nullptr; }

 private:
  void* user_;
  DLInsertEntry entry_;
};

}  // namespace OXU
