// Activity-log playback: any bytes read as an activity log, walked event by event (each event's
// properties, colour and rectangles read back), and its last recorded session turned into a
// redaction script that is then written as XML.
#include <vector>

#include "FuzzInput.h"
#include "foundation/FileIO.h"
#include "foundation/LogWalker.h"
#include "foundation/XMLTree.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/SessionPlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  OXU::System::FileIOBuffered io;
  OXU::CXMLTree log;
  if (!log.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false})) return 0;
  {
    OXU::CLogWalker walker(log);
    for (int state = walker.Step(); state != OXU::CLogWalker::StateNone; state = walker.Step()) {
      walker.GetProperty(u"string");
      BYTE red = 0, green = 0, blue = 0;
      walker.GetRedactionColor(red, green, blue);
      double left = 0, bottom = 0, right = 0, top = 0;
      walker.GetRectProperty(u"region", left, bottom, right, top);
    }
  }
  OXU::CLogWalker walker(log);
  OXU::CRedactionScriptBuilder builder;
  std::vector<GUID> guids;
  OXU::ReadLastSession(walker, log, builder, guids);
  OXU::DLString script;
  builder.WriteXmlScriptString(script);
  return 0;
}
