// The user's settings kept from one run of the viewer to the next: the file "ViewerConfig.xml"
// in the user settings folder, one element per registered object, and a file of the same name
// beside the viewer's module, which an administrator may place there and which is read after
// the user's. Writing replaces the user's file at once, so a failed write leaves the previous
// file as it was; the module's file is only ever read.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class CXMLElement;

// An object that keeps its state as one element of the settings file.
class IPersistedXMLObject {
 public:
  virtual ~IPersistedXMLObject() = default;
  virtual DLString GetName() const = 0;
  virtual void ReadXml(const CXMLElement& element) = 0;
  virtual void WriteXml(CXMLElement& element) const = 0;
  virtual void Reset() = 0;
};

class CPersistedSettings {
 public:
  static constexpr const char16_t* kFileName = u"ViewerConfig.xml";

  // The module folder is the folder of the viewer's module.
  CPersistedSettings();

  // Each object once; not owned, and removed again before it goes.
  void Register(IPersistedXMLObject* object);
  void Unregister(IPersistedXMLObject* object);
  void ResetAll();

  // The folder of the settings file; it must exist for the file to be read or written.
  void SetUserFolder(const DLString& folder) { folder_ = folder; }
  const DLString& GetUserFolder() const { return folder_; }
  DLString GetFilePath() const;
  void SetModuleFolder(const DLString& folder) { moduleFolder_ = folder; }
  const DLString& GetModuleFolder() const { return moduleFolder_; }

  // Each registered object reads its element of the file; false (objects as they were) when
  // there is no folder or the file is missing or not well formed.
  bool ReadPersonalFile();
  bool ReadModuleFile();
  // Writes every registered object into a new file that then replaces the old one.
  bool Write() const;

 private:
  bool ReadFile(const DLString& folder);

  std::vector<IPersistedXMLObject*> objects_;
  DLString folder_;
  DLString moduleFolder_;
};

}  // namespace OXU
