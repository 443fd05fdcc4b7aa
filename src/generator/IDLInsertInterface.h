// The one operation through which a loader library hands the host its records: each call
// carries an insert code and a record in the loader's memory (the codes and record layouts are
// in DLInsertRecords.h). Loaders never call it directly: they pass the target they were given
// at creation to the host's exported DLGEN_DLInsert.
#pragma once

#include "platform/wintypes.h"

class IDLInsertInterface {
 public:
  virtual int DLInsert(int code, void* record) = 0;

 protected:
  ~IDLInsertInterface() = default;
};

// The host's export: 0 without a target, else the target's answer. Exported by name by the
// viewer and converter libraries and by the host programs; no exception leaves it.
extern "C" __attribute__((visibility("default"))) int DLGEN_DLInsert(IDLInsertInterface* target, int code,
                                                                     void* record);

// The module that exports DLGEN_DLInsert (the program, or the library that carries it): the host
// module loaders are given.
HMODULE GetInsertHostModule();
