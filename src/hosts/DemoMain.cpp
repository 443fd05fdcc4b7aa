// The demonstration of what the system does so far: a page stream is written gzip-compressed
// into a named memory file, copied to a private temporary folder on disk, checked, and read
// back through the virtual file layer, with a line for each step.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/BinaryFile.h"
#include "foundation/SystemFiles.h"
#include "foundation/VirtualFile.h"
#include "platform/kernel/files.h"
#include "platform/kernel/utf16_path.h"

namespace {

// A page stream stand-in: numbered records of varied text.
std::string MakePageRecords() {
  std::string records;
  for (int i = 0; i < 5000; ++i) {
    records += "record " + std::to_string(i) + ": line from (" + std::to_string(i % 97) + ", " +
               std::to_string(i * 31 % 211) + ")\n";
  }
  return records;
}

std::string Narrow(const char16_t* text) { return kernel::ToUtf8(text); }

int Fail(const char* step) {
  std::printf("FAILED: %s\n", step);
  return 1;
}

}  // namespace

int main() {
  const std::string records = MakePageRecords();
  std::printf("Page stream: %zu bytes of records\n", records.size());

  char16_t memoryName[1024];
  VFileMakeTempMemoryName(memoryName, 1024, u"zdl");
  {
    DLBinaryOutFile out(memoryName, true);
    out.Write(records.data(), static_cast<uint32_t>(records.size()));
    if (out.Close() != 0) return Fail("writing the gzip page stream");
  }
  uint32_t compressed = 0;
  VFileGetMemoryFileBuffer(memoryName, &compressed);
  std::printf("Written gzip-compressed into memory file %s: %u bytes (never on disk)\n",
              Narrow(memoryName).c_str(), compressed);

  char16_t folder[1024];
  if (!OXU::System::CreateTempFolder(folder, 1024)) return Fail("making a temporary folder");
  const std::u16string diskName = std::u16string(folder) + u"page.zdl";
  if (!VFileCopy(memoryName, diskName.c_str())) return Fail("copying the memory file to disk");
  std::printf("Copied to %s (folder readable by this user only)\n", Narrow(diskName.c_str()).c_str());

  const std::string check = "gzip -t '" + Narrow(diskName.c_str()) + "' 2>/dev/null";
  const int verdict = std::system(check.c_str());
  std::printf("gzip -t on the copy: %s\n", verdict == 0 ? "valid gzip file" : "not checked or invalid");

  DLBinaryInFile in(diskName.c_str(), true);
  std::string back(records.size(), '\0');
  in.Read(back.data(), static_cast<uint32_t>(back.size()));
  const bool same = in.bytesRead == static_cast<int64_t>(records.size()) && back == records;
  std::printf("Read back from disk through the gzip reader: %lld bytes, %s\n",
              static_cast<long long>(in.bytesRead), same ? "identical to what was written" : "DIFFERENT");
  in.Close();

  VFileRemove(memoryName);
  OXU::System::DeleteFilesInFolder(folder);
  RemoveDirectoryW(folder);
  std::printf("Removed the memory file and the temporary folder.\n");
  return same ? 0 : 1;
}
