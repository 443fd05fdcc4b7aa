// The resources of one module folder (res/NAME/resources.txt), one resource a line:
//
//   STRINGS strings.txt                  the string table (id<TAB>text, UTF-8; \r \n \t \\ \uXXXX)
//   DIALOG 267 dialogs/267.dlg           a dialog script (DialogScript.h)
//   MENU 300 menus/300.menu              a menu script (MenuScript.h)
//   BITMAP 97 toolbox.bmp                a BMP file, stored as its packed DIB
//   ICON 1 app.png                       an icon picture (PNG)
//   CURSOR 207 pan.png 8 8               a cursor picture and its hot spot
//   CURSOR 208 system=hand               a cursor that stands for a system cursor
//   ANIMATION 95 busy.png frames=12 period=50   frames side by side in one picture
//   NAME ID file                         any other type by name (PNG, THEME, REGISTRY ...):
//                                        the file's bytes as they are
//
// `#` begins a comment line. File names are relative to the folder and stay inside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rc {

// One compiled resource: a numbered or named type and id, and its bytes.
struct Resource {
  uint16_t type = 0;      // numbered type, or 0
  std::string typeName;   // named type (upper case), or empty
  uint16_t id = 0;
  std::vector<uint8_t> data;
  std::string origin;     // "file:line" for messages

  bool SameSlot(const Resource& other) const {
    return type == other.type && typeName == other.typeName && id == other.id;
  }
};

struct ModuleResources {
  std::map<uint16_t, std::u16string> strings;
  std::vector<Resource> resources;
};

// Reads and compiles the folder's resources; false with `error` naming file and line.
bool ReadModuleResources(const std::filesystem::path& folder, ModuleResources& module, std::string& error);

}  // namespace rc
