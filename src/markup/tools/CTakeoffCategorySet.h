// A takeoff template: a file of measure categories without markups, so that a prepared list
// of categories serves other documents. The set holds the categories between reading, the
// markup manager creating them in a document, and writing. Names and attributes are read
// without regard to case; unknown texts read as 0, and a file never gives more categories or
// longer names than the bounds below.
#pragma once

#include <ctime>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "markup/model/CMeasureCategoryRecord.h"

namespace OXU {

class CXMLElement;

class CTakeoffCategorySet {
 public:
  static constexpr int kMaxCategories = 10000;
  static constexpr int kMaxNameLength = 1024;
  static constexpr const char16_t* kNamespace = u"http://www.oxu.example/takeoff/TakeoffCategorySet.xsd";

  // Created now, no categories.
  CTakeoffCategorySet();

  // Copies of the categories' values, each without GUID, owner or markups, visible.
  void SetCategories(const std::vector<const CMeasureCategoryRecord*>& categories);
  void ClearCategories() { categories_.clear(); }
  const std::vector<std::unique_ptr<CMeasureCategoryRecord>>& GetCategories() const { return categories_; }

  // False (the held categories unchanged) for a file that cannot be opened or is not
  // well-formed; true otherwise, also for a root of another kind, which gives no category.
  // What the bounds refuse and a root of another kind are warned of, naming the file.
  bool ReadFile(const DLString& path);
  // The file replaced as a whole once complete; false (with a warning naming it) when it
  // could not be written. A new template is created when it is written.
  bool WriteFile(const DLString& path, bool newTemplate);

  // The root element; false when it is no takeoff template. `refused` counts what the bounds
  // left out.
  bool ReadXml(const CXMLElement& root, int& refused);
  void WriteXml(CXMLElement& root, bool newTemplate);

  std::time_t GetCreated() const { return created_; }
  void SetCreated(std::time_t created) { created_ = created; }

 private:
  std::vector<std::unique_ptr<CMeasureCategoryRecord>> categories_;
  std::time_t created_;
};

}  // namespace OXU
