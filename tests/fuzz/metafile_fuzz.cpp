// Metafiles: any bytes are checked and played to a sink that drops every record.
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "loader/metafile/MetafilePlayer.h"
#include "loader/metafile/MetafileRecords.h"

// The input goes through a scratch file because the records load by name; the file is unlinked
// whether or not they load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char name[] = "/tmp/oxu-fuzz-emf-XXXXXX";
  const int file = ::mkstemp(name);
  if (file < 0) return 0;
  // A short write would leave a truncated metafile, so it skips the load but still reaches the
  // unlink.
  const bool written = ::write(file, data, size) == static_cast<ssize_t>(size);
  ::close(file);
  OXU::emf::MetafileRecords records;
  std::string problem;
  if (written && records.Load(name, problem)) {
    // The player is built from the loaded header, so this must follow a successful Load.
    OXU::emf::MetafilePlayer player(records.GetHeader(), [](int, void*) { return 0; });
    records.Walk([&player](uint32_t type, const uint8_t* record, uint32_t length) { player.Play(type, record, length); },
                 problem);
  }
  ::unlink(name);
  return 0;
}
