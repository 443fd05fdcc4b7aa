// Registry scripts: the registration of a server written as nested keys, run both ways.
//
//   HKCR
//   {
//     NoRemove CLSID
//     {
//       ForceRemove {CLSID-OF-CLASS} = s 'Description'
//       {
//         InprocServer32 = s '%MODULE%'
//         {
//           val ThreadingModel = s 'Apartment'
//         }
//       }
//     }
//   }
//
// A key may carry a default value (`= s 'text'`, `= d 123`, `= b '0a0b'`), named values
// (`val Name = ...`) and subkeys. Registering creates everything; `ForceRemove` first deletes
// the key with all it holds, `Delete` only deletes it. Unregistering deletes what the script
// wrote: values named there, and keys marked neither `NoRemove` nor holding anything else
// (a `ForceRemove` key goes whole). `%NAME%` is replaced from the replacement map (`%%` is a
// percent sign); an unknown name is an error. Each hive changes in one step.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/com/ComTypes.h"

namespace com {

class Registrar {
 public:
  // Replacement names compare without regard to case.
  void AddReplacement(std::u16string_view name, std::u16string_view value);

  // E_INVALIDARG for a script that does not parse (Error() says where), REGDB_E_WRITEREGDB
  // when the registry cannot be changed.
  HRESULT Register(std::u16string_view script) { return Run(script, true); }
  HRESULT Unregister(std::u16string_view script) { return Run(script, false); }
  const std::string& Error() const { return error_; }

 private:
  HRESULT Run(std::u16string_view script, bool registering);

  std::map<std::u16string, std::u16string> replacements_;
  std::string error_;
};

}  // namespace com
