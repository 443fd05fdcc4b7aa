// A watcher of a reading: told of each element as its start tag is read, it may end the reading
// there, so that a reader with bounds of its own refuses a document past them before the tree
// has taken the memory the document asks for.
#pragma once

#include <string_view>

namespace OXU {

class IXMLReadGuard {
 public:
  virtual ~IXMLReadGuard() = default;
  // The element's name as read and its depth (the root is 0). False ends the reading: the read
  // answers false without a parse error, the guard reporting why.
  virtual bool AdmitElement(std::u16string_view name, int depth) = 0;
  // An attribute as read, with the name and depth of its element; false ends the reading as
  // AdmitElement does. Every attribute is admitted unless a guard says otherwise.
  virtual bool AdmitAttribute(std::u16string_view element, std::u16string_view name, std::u16string_view value,
                              int depth) {
    (void)element, (void)name, (void)value, (void)depth;
    return true;
  }

  // Whether the name is the wanted one as readers compare element names: without regard to
  // (ASCII) case.
  static bool IsName(std::u16string_view name, std::u16string_view wanted) {
    if (name.size() != wanted.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (Lower(name[i]) != Lower(wanted[i])) return false;
    return true;
  }

 private:
  static char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
};

}  // namespace OXU
