// The markups of one author on one page. The same person who marks up three pages has three
// authors, one on each page, joined only by their names, which compare without regard to
// case. Pages keep their authors in creation order, which is also drawing and file order.
#pragma once

#include "markup/model/CRedlineElementCollection.h"

namespace OXU {

class ZODRedlineAuthor : public CRedlineElementCollection {
 public:
  // The name is kept exactly as given.
  explicit ZODRedlineAuthor(const DLString& name) : name_(name) {}

  // The first "Author" child of the parent with this name, else a new one.
  CXMLElement& GetXmlContainer(CXMLElement& parent) const override;
  DLString GetName() const override { return name_; }
  const DLString& GetAuthorName() const { return name_; }
  void SetName(const DLString& name) { name_ = name; }
  // Markups entering the list become this author's.
  void AttachElement(CRedlineElement* element) override;

  // Takes every markup of the other author (whose list is left empty), each with a new id;
  // the application's changemark list is pointed at the page's document for the changemarks.
  // True when any markup came.
  bool TakeElementsFrom(CRedlineElementCollection& source, ZODRedlinePage* page);
  // Takes the measurement markups of the other author; the others stay there in order.
  void TakeMeasurementsFrom(CRedlineElementCollection& source);

 private:
  DLString name_;
};

}  // namespace OXU
