#include "generator/CLoaderConfiguration.h"

#include "generator/ModuleFolders.h"

namespace OXU {

bool CLoaderConfiguration::Load(const DLString& loaderName, IGeneratorReport_Callback* callback) {
  ZODLoaderManagerInterface lock(registry_);
  return registry_.LoadLoaderConfiguration(loaderName, callback);
}

bool CLoaderConfiguration::GetParameter(const DLString& section, const DLString& key, DLString& value) {
  ZODConfigManagerInterface lock(registry_.GetStore());
  return registry_.GetStore().GetValue(section, key, value);
}

int CLoaderConfiguration::SetParameter(const DLString& section, const DLString& key, const DLString& value) {
  ZODConfigManagerInterface lock(registry_.GetStore());
  return registry_.GetStore().SetValue(section, key, value);
}

bool CLoaderConfiguration::Save() {
  ZODConfigManagerInterface lock(registry_.GetStore());
  return registry_.GetStore().Save();
}

bool CLoaderConfiguration::GetParameterString(const DLString& section, const DLString& key, char16_t* buffer,
                                              int capacity) {
  if (!buffer || capacity < 1) return false;
  buffer[0] = u'\0';
  DLString value;
  if (!GetParameter(section, key, value)) return false;
  return CopyToCapacity(value, buffer, capacity);
}

}  // namespace OXU
