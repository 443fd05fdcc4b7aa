// How option objects keep their state between runs: as one child section of the settings
// file's root, and, for objects with a file of their own, in that file after every load and
// save of the settings file.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CPersistedSettings;
class CXMLElement;

class IPersistedXMLObject {
 public:
  virtual ~IPersistedXMLObject() = default;
  // The name of the object's child of the root; the same for every object of its class.
  virtual DLString GetSectionName() const = 0;
  virtual void ReadXml(const CXMLElement& element) = 0;
  // Fills the (new or existing) element named by the section name.
  virtual void WriteXml(CXMLElement& element) const = 0;
  virtual void SetDefaults() = 0;
};

class IIniFilePersister {
 public:
  virtual ~IIniFilePersister() = default;
  // After the settings file was read (also when it could not be).
  virtual void LoadIni(const CPersistedSettings& settings) = 0;
  // After the settings file was written.
  virtual void SaveIni(const CPersistedSettings& settings) = 0;
};

}  // namespace OXU
