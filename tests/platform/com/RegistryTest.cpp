/*
 * Exercises a registry kept in text files at three levels: the Win32 calls, the reader and writer
 * of the text form, and the scripts that com::Registrar carries out. The fixture points
 * OXU_REGISTRY_DIR at a scratch folder, where each root key has a file named after it. Tests can
 * therefore write through the calls and inspect the file, or plant a damaged file and watch the
 * calls refuse it. The variable belongs to the whole process, so it must be set before the first
 * registry call of a test and removed afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/com/registry/Registrar.h"
#include "platform/com/registry/RegistryApi.h"
#include "platform/com/registry/RegistryStore.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Each test gets a registry of its own.
class RegistryTest : public ::testing::Test {
 protected:
  // scratch_ is already built when this body runs and still exists when the destructor body runs,
  // so the variable never names a folder that has been removed. Nothing is created here: a test
  // that plants a hive file makes the registry folder first.
  RegistryTest() { ::setenv("OXU_REGISTRY_DIR", scratch_.Native("registry").c_str(), 1); }
  ~RegistryTest() override { ::unsetenv("OXU_REGISTRY_DIR"); }

  std::string HiveFile(const char* hive) { return scratch_.Native(std::string("registry/") + hive + ".reg"); }

  // Reads a string value, or the key's default value when name is null. A missing key and a
  // missing value give different marker texts, so a test can tell a key without a default value
  // from no key at all. Strings that do not fit 256 units with their terminator also come back as
  // "<no value>".
  std::u16string Text(HKEY root, const char16_t* path, const char16_t* name = nullptr) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return u"<no key>";
    char16_t buffer[256];
    DWORD size = sizeof buffer, type = 0;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return u"<no value>";
    // The size is in bytes and counts the terminator: "Both" is stored in 10 bytes, and 10 / 2 - 1
    // gives its 4 characters.
    return std::u16string(buffer, size / 2 - 1);
  }

  ScratchFolder scratch_;
};

TEST_F(RegistryTest, KeysAndValuesLiveInTheHiveFileWithoutRegardToCase) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Oxu\\Viewer", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  const char16_t quoted[] = u"say \"hi\" \\ there";
  // The size passed is that of the whole array, so the terminating zero is stored with the text,
  // as Text expects.
  ASSERT_EQ(RegSetValueExW(key, u"Greeting", 0, REG_SZ, reinterpret_cast<const BYTE*>(quoted), sizeof quoted),
            ERROR_SUCCESS);
  const DWORD number = 0x2A;
  ASSERT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  const BYTE bytes[] = {1, 0xFE};
  ASSERT_EQ(RegSetValueExW(key, u"Raw", 0, REG_BINARY, bytes, 2), ERROR_SUCCESS);
  RegCloseKey(key);

  // The path differs from the created one in case and also uses forward slashes, which this
  // registry takes as separators too.
  EXPECT_EQ(Text(HKEY_CURRENT_USER, u"software/OXU/viewer", u"greeting"), quoted);
  const std::string file = ReadBytes(HiveFile("HKEY_CURRENT_USER"));
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Oxu\\Viewer]\n"), std::string::npos) << file;
  // In the file a backslash goes before each quote and each backslash of the value; the C++
  // literal escapes both once more.
  EXPECT_NE(file.find("\"Greeting\"=\"say \\\"hi\\\" \\\\ there\"\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\"Count\"=dword:0000002a\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\"Raw\"=hex:01,fe\n"), std::string::npos) << file;
  struct stat info {};
  ASSERT_EQ(::stat(HiveFile("HKEY_CURRENT_USER").c_str(), &info), 0);
  // Only the owner may read or write the hive file, whatever the umask of the test run would have
  // allowed.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Names are single lines of text.
  EXPECT_EQ(RegSetValueExW(key, u"two\nlines", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            ERROR_INVALID_PARAMETER);

  // A second opening finds the key, and enumerates what it holds.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\oxu\\VIEWER", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  char16_t name[8];
  // "Greeting" has 8 characters and needs 9 with its terminator, so a buffer of 8 is one short.
  DWORD length = 8;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // Exactly enough for "Count" and its terminator. On return the length is 5, as the terminator is
  // counted going in but not coming out.
  length = 6;
  DWORD type = 0;
  EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"Count");
  EXPECT_EQ(type, REG_DWORD);
  // The three values have the indexes 0 to 2 in the order they were written, so 3 is the first one
  // past the end.
  EXPECT_EQ(RegEnumValueW(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  // A value too large for the caller's buffer tells the size it needs.
  DWORD size = 4;
  BYTE small[4];
  EXPECT_EQ(RegQueryValueExW(key, u"Greeting", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  // The text has 16 characters, so with its terminator it needs 34 bytes.
  EXPECT_EQ(size, sizeof quoted);

  // Deleting keys: one with subkeys needs the tree call; an open handle then sees it gone.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Oxu"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Oxu"), ERROR_SUCCESS);
  // The handle outlives its key: writing through it reports the deletion instead of bringing the
  // key back, yet it must still be closed, and closing works once.
  EXPECT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Text(HKEY_CURRENT_USER, u"Software\\Oxu"), u"<no key>");
}

TEST_F(RegistryTest, AMalformedHiveIsRefusedAndLeftAsItIs) {
  ::mkdir(scratch_.Native("registry").c_str(), 0700);
  // The fourth line is the bad one: its dword has two digits, where the writer puts out eight. The
  // header, the empty line and the key before it are well formed, which is what lets the problem
  // text be checked for the line number.
  const std::string damaged = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\A]\n\"x\"=dword:12\n";
  WriteBytes(HiveFile("HKEY_CLASSES_ROOT"), damaged);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"A", 0, KEY_READ, &key), registry::kErrorBadDatabase);
  // Creating a key must fail as well. Starting from an empty hive would replace the damaged file,
  // and everything still readable in it would be lost.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            registry::kErrorBadDatabase);
  EXPECT_NE(registry::LastProblem().find("line 4"), std::string::npos) << registry::LastProblem();
  EXPECT_EQ(ReadBytes(HiveFile("HKEY_CLASSES_ROOT")), damaged);
}

TEST(RegistryText, ReadsWhatItWritesAndContinuedHexLines) {
  registry::Key root(u"HKEY_LOCAL_MACHINE");
  registry::Key& key = root.Ensure(u"A b").Ensure(u"{X}");
  // Data is given as raw bytes in UTF-16 with the low byte first: two for the letter and two for
  // the terminator. The multi-string below has two more zeros to end its list.
  key.SetValue({u"", registry::REG_SZ_TYPE, {u'v', 0, 0, 0}});
  key.SetValue({u"multi", registry::REG_MULTI_SZ_TYPE, {u'a', 0, 0, 0, 0, 0}});
  // A line break cannot stand inside a quoted value in a format made of lines, so this string
  // tests whether it still survives the round trip.
  key.SetValue({u"break", registry::REG_SZ_TYPE, {u'\n', 0, 0, 0}});
  const std::string text = registry::WriteText(root, u"HKEY_LOCAL_MACHINE");
  std::string error;
  const std::optional<registry::Key> back = registry::ReadText(text, u"HKEY_LOCAL_MACHINE", error);
  ASSERT_TRUE(back) << error;
  // Comparing the two texts covers names, types, data and order at once, without walking both
  // trees.
  EXPECT_EQ(registry::WriteText(*back, u"HKEY_LOCAL_MACHINE"), text);

  const std::string continued =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"h\"=hex(7):61,00,\\\r\n  00,00\r\n";
  const std::optional<registry::Key> read = registry::ReadText(continued, u"HKEY_LOCAL_MACHINE", error);
  ASSERT_TRUE(read) << error;
  // The backslash joins both lines into the bytes 61, 00, 00, 00, hence four. Key and value are
  // looked up in the other case on purpose.
  EXPECT_EQ(read->Find(u"k")->FindValue(u"H")->data.size(), 4u);
  // Refused for its missing header. The text after it has a header but names a key under another
  // root than the one being read.
  EXPECT_FALSE(registry::ReadText("[HKEY_LOCAL_MACHINE\\K]\n", u"HKEY_LOCAL_MACHINE", error));
  EXPECT_FALSE(registry::ReadText("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n",
                                  u"HKEY_LOCAL_MACHINE", error));
}

// Covers the script language: nested keys with default values, named values of both types, a
// replacement between percent signs, a quoted key name, and a doubled quote that stands for one.
// NoRemove protects the shared CLSID key when unregistering, while ForceRemove clears the class
// key before it is written.
constexpr char16_t kScript[] = uR"(
HKCR
{
  Oxu.Sample.1 = s 'Sample Class'
  {
    CLSID = s '{11111111-2222-3333-4444-555555555555}'
  }
  NoRemove CLSID
  {
    ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Sample Class'
    {
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Both'
      }
      val Flags = d '0x10'
      'Odd name' = s 'it''s'
    }
  }
}
)";

TEST_F(RegistryTest, ARegistrarScriptWritesItsKeysAndRemovesExactlyThose) {
  HKEY foreign = nullptr;
  // A class that the script does not know, under the same CLSID key. It must still be there after
  // unregistering.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{99999999-0000-0000-0000-000000000000}", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &foreign, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(foreign);

  com::Registrar registrar;
  EXPECT_EQ(registrar.Register(kScript), E_INVALIDARG);  // %MODULE% unknown
  // Given in lower case although the script writes %MODULE%, so replacement names match without
  // regard to case.
  registrar.AddReplacement(u"module", u"/opt/oxu/libSample.so");
  ASSERT_EQ(registrar.Register(kScript), S_OK) << registrar.Error();
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"Oxu.Sample.1\\CLSID"), u"{11111111-2222-3333-4444-555555555555}");
  const char16_t* clsidKey = u"CLSID\\{11111111-2222-3333-4444-555555555555}";
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, (std::u16string(clsidKey) + u"\\InprocServer32").c_str()), u"/opt/oxu/libSample.so");
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, (std::u16string(clsidKey) + u"\\InprocServer32").c_str(), u"ThreadingModel"), u"Both");
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, (std::u16string(clsidKey) + u"\\Odd Name").c_str()), u"it's");

  // Registering again over a stray value: ForceRemove makes the key afresh.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, clsidKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const DWORD one = 1;
  RegSetValueExW(key, u"Stray", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegCloseKey(key);
  ASSERT_EQ(registrar.Register(kScript), S_OK);
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, clsidKey, u"Stray"), u"<no value>");

  ASSERT_EQ(registrar.Unregister(kScript), S_OK) << registrar.Error();
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, clsidKey), u"<no key>");
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"Oxu.Sample.1"), u"<no key>");
  // "<no value>" is the good result here: the foreign key still exists and merely has no default
  // value. Had CLSID been removed with its contents, the answer would be "<no key>".
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"CLSID\\{99999999-0000-0000-0000-000000000000}"), u"<no value>");
}

TEST(Registrar, RefusesMalformedScripts) {
  com::Registrar registrar;
  // One fault each, in order: an unknown root, a string without its end, an unknown type letter, a
  // number that is not one, a missing closing brace, and a percent sign without its partner.
  const char16_t* scripts[] = {u"HKXX { }", u"HKCR { A = s 'unclosed }", u"HKCR { A = q 'x' }",
                               u"HKCR { A = d 'ten' }", u"HKCR { A", u"HKCR { A = s '100%' }"};
  for (const char16_t* script : scripts) {
    // The message shows the first five characters, so a script added to the list must have at
    // least that many.
    EXPECT_EQ(registrar.Register(script), E_INVALIDARG) << std::string(script, script + 5);
    EXPECT_FALSE(registrar.Error().empty());
  }
}

}  // namespace
