// A member list (NAME.members): one interface, event interface or class of the automation
// model, from which oxu-dispgen writes the C++ interface and its tables.
//
//   interface NAME dual {IID} [defaults]   a dual interface; with `defaults`, also a class
//                                          NAMEDefaults whose members answer S_OK with their
//                                          out-values set to 0 or an empty text
//   events NAME {IID} [proxy CLASS]        an event dispinterface (its firing class: CProxy<NAME>)
//   coclass NAME {CLSID} progid P threading Apartment|Both default I source E
//   import NAME                            an interface whose pointers parameters may take
//   DISPID KIND NAME[(PARAMS)] [-> TYPE] [persist N TYPE] [guard]     (interfaces)
//   DISPID NAME[(PARAMS)] counted|direct                               (events)
//
// KIND is method, get, put or prop (get and put in one); `-> TYPE` is the [out, retval]
// value. PARAMS: `[in|out|inout] TYPE NAME [= DEFAULT]`, DEFAULT a number, "text", true or
// false. TYPE: short long int float double BSTR VARIANT_BOOL VARIANT IDispatch* IUnknown*,
// an imported interface's pointer, or (events) bool16, a long carried as VT_BOOL.
// `#` starts a comment.
#pragma once

#include <string>
#include <vector>

namespace dispgen {

enum class Direction { In, Out, InOut, RetVal };
enum class Kind { Method, Get, Put };

struct Type {
  std::string name;        // as written: long, BSTR, IOxStringAnswer* ...
  std::string cppType;     // the C++ type of an in-value: LONG, BSTR, IOxStringAnswer* ...
  std::string varType;     // VT_I4 ...
  std::string argument;    // the Argument member holding an in-value: i4, text ...
  std::string interface;   // for an interface pointer other than IDispatch/IUnknown
};

struct Param {
  Direction direction = Direction::In;
  Type type;
  std::string name;
  std::string defaultValue;  // empty: none
  bool hasDefault = false;
};

struct Member {
  int id = 0;
  Kind kind = Kind::Method;
  std::string name;
  std::vector<Param> params;  // the retval last
  bool guarded = false;
  int persistIndex = -1;
  Type persistType;
  bool counted = false;  // events: the counted firing form
  bool mirrored = false;  // taken from the list another interface mirrors (oxu-dispgen --mirror)
  int line = 0;
};

struct MemberList {
  enum class What { Interface, Events, CoClass } what = What::Interface;
  std::string name;
  std::string guid;  // braced
  std::string proxy;
  bool defaults = false;  // interfaces: write NAMEDefaults
  std::string progId, threading, defaultInterface, defaultSource;
  std::vector<std::string> imports;
  std::string mirrors;  // the interface whose members this one hands on (--mirror), or empty
  std::vector<Member> members;  // in table order: by DISPID, a getter before its setter
};

// Reads a member list; false with `error` ("file:line: reason") when it is not one.
bool ReadMemberList(const std::string& text, const std::string& file, MemberList& list, std::string& error);

}  // namespace dispgen
