#include "control/services/CPersistedSettings.h"

#include <algorithm>
#include <filesystem>

#include "foundation/FileIO.h"
#include "foundation/SystemFiles.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr const char16_t* kRootName = u"ViewerConfig";

bool FolderExists(const DLString& folder) {
  std::error_code error;
  return folder.GetLength() != 0 && std::filesystem::is_directory(kernel::NativePath(folder.GetData()), error);
}

DLString SettingsFileIn(const DLString& folder) {
  DLString path(folder);
  if (path.EndsWith(u"/") == nullptr && path.EndsWith(u"\\") == nullptr) path += u"/";
  path += CPersistedSettings::kFileName;
  return path;
}

}  // namespace

CPersistedSettings::CPersistedSettings() {
  // The path of the settings file beside the module, less its name: the folder with its separator.
  char16_t path[1024] = {};
  System::GetModuleFolderPath(path, kFileName);
  const DLString file(path);
  moduleFolder_ = file.Left(std::max(0, file.GetLength() - DLString(kFileName).GetLength()));
}

void CPersistedSettings::Register(IPersistedXMLObject* object) {
  if (object != nullptr && std::find(objects_.begin(), objects_.end(), object) == objects_.end())
    objects_.push_back(object);
}

void CPersistedSettings::Unregister(IPersistedXMLObject* object) {
  objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

void CPersistedSettings::ResetAll() {
  for (IPersistedXMLObject* object : objects_) object->Reset();
}

DLString CPersistedSettings::GetFilePath() const { return SettingsFileIn(folder_); }

bool CPersistedSettings::ReadPersonalFile() { return ReadFile(folder_); }

bool CPersistedSettings::ReadModuleFile() { return ReadFile(moduleFolder_); }

bool CPersistedSettings::ReadFile(const DLString& folder) {
  if (!FolderExists(folder)) return false;
  const DLString path = SettingsFileIn(folder);
  CXMLTree tree;
  System::FileIOStandard io;
  if (!tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, false})) return false;
  if (!tree.GetName().EqualsNoCase(kRootName)) return false;
  const CXMLElement* root = &tree;
  for (IPersistedXMLObject* object : objects_) {
    const DLString name = object->GetName();
    if (const CXMLElement* element = root->FindChild(name.GetData())) object->ReadXml(*element);
  }
  return true;
}

bool CPersistedSettings::Write() const {
  if (!FolderExists(folder_)) return false;
  CXMLTree tree;
  CXMLElement& root = tree;
  root.SetName(kRootName);
  for (const IPersistedXMLObject* object : objects_) {
    const DLString name = object->GetName();
    object->WriteXml(*root.AddChild(name.GetData()));
  }
  System::FileIOStandard io;
  // Files opened anew go to a temporary file that replaces the old one only when complete.
  return tree.WriteFile(GetFilePath().GetData(), CXMLFileAccess{&io, false, true});
}

}  // namespace OXU
