// The host's view of the loaders' parameters: it loads a loader's parameter file and reads and
// changes its values, each operation under the lock it needs.
#pragma once

#include "foundation/DLString.h"
#include "generator/DLLoaderManager.h"

namespace OXU {

class IGeneratorReport_Callback;

class CLoaderConfiguration {
 public:
  explicit CLoaderConfiguration(DLLoaderManager& registry = GetLoaderManager()) : registry_(registry) {}
  virtual ~CLoaderConfiguration() = default;

  // The parameter file "loader-config.xml" names for the loader, under the registry's lock.
  bool Load(const DLString& loaderName, IGeneratorReport_Callback* callback);
  // The store's operations, under the store's lock.
  bool GetParameter(const DLString& section, const DLString& key, DLString& value);
  int SetParameter(const DLString& section, const DLString& key, const DLString& value);
  bool Save();
  // False for a capacity below 1; else the buffer holds the value when it was found and fits
  // (empty otherwise), and the answer is whether it is not empty.
  bool GetParameterString(const DLString& section, const DLString& key, char16_t* buffer, int capacity);

 private:
  DLLoaderManager& registry_;
};

}  // namespace OXU
