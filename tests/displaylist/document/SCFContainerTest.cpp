#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SCFTestClock.h"
#include "SCFTestSources.h"
#include "displaylist/document/SCFCrypto.h"
#include "displaylist/document/SCFManager.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

using OXU::COXUSCFManager;
using OXU::CSCFString;
using testsupport::FixedNetworkPassword;
using testsupport::RangeSource;
using testsupport::ReadThroughVirtualFiles;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

constexpr char16_t kPassword[] = u"Tr0ub4dor&3";
constexpr char16_t kNetworkPassword[] = u"CorporateNet42";
constexpr char kPageText[] = "page one: the quarterly figures";
constexpr char kIndexText[] = "<XDL><Page PageID=\"page0001.dl\"/></XDL>";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Seals an index, a page and a thumbnail with the given passwords, at few iterations.
std::u16string SealSample(const ScratchFolder& folder, const char16_t* password,
                          const char16_t* networkPassword,
                          const std::function<void(OXU::CSCFDataSecurity&)>& adjust = {}) {
  COXUSCFManager writer;
  writer.SetPbkdf2Iterations(1000);
  auto security = writer.CreateSecurityRecord(4);
  security->SetPassword(password);
  security->SetNetworkPassword(networkPassword);
  security->SetBannerText(0, CSCFString(u"CONFIDENTIAL"));
  if (adjust) adjust(*security);
  writer.AddDocument(u"/home/someone/packages/Index.xdl");
  writer.AddEntryToDocument(writer.CreateFileEntry(7, u"index.xdl", Bytes(kIndexText)), -1);
  writer.AddEntryToDocument(writer.CreateFileEntry(1, u"page0001.dl", Bytes(kPageText)), -1);
  writer.AddThumbnailEntry(Bytes("thumb"));
  const std::u16string path = folder.Wide("sample.csf");
  EXPECT_TRUE(writer.Save(CSCFString(path.c_str())));
  EXPECT_TRUE(security->GetPassword().empty()) << "passwords must be gone once sealed";
  return path;
}

TEST(SCFContainer, OpensOnlyWithTheRightPasswordAndServesEntries) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, kPassword, nullptr);
  const std::u16string pageName = u":SCFQIV:" + path + u"|PAGE0001.DL";

  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr), OXU::kSCFPasswordNeeded);
  EXPECT_EQ(reader.Open(path.c_str(), u"tr0ub4dor&3", nullptr), OXU::kSCFPasswordNeeded);
  EXPECT_EQ(ReadThroughVirtualFiles(pageName), "<no file>");
  ASSERT_EQ(reader.Open(path.c_str(), kPassword, nullptr), OXU::kSCFOpened);

  EXPECT_EQ(reader.GetDocuments(), std::vector<std::u16string>{u"Index.xdl"});
  ASSERT_EQ(reader.GetEntries().size(), 3u);
  EXPECT_EQ(reader.GetEntries()[0].kind, 7u);
  EXPECT_EQ(reader.GetEntries()[2].name, u"thumbnail");
  EXPECT_EQ(reader.GetEntries()[2].document, -1);
  EXPECT_EQ(reader.GetSecurity().GetBannerText(0).ToWide(), u"CONFIDENTIAL");
  EXPECT_EQ(reader.GetSecurity().GetRightFlags(), 0x33BFu);

  EXPECT_EQ(ReadThroughVirtualFiles(pageName), kPageText);
  EXPECT_EQ(ReadThroughVirtualFiles(u":SCFQIV:" + path + u"|index.xdl"), kIndexText);
  EXPECT_EQ(VFileAccess((u":SCFQIV:" + path + u"|thumbnail").c_str(), 0), 0);
  EXPECT_EQ(VFileAccess((u":SCFQIV:" + path + u"|missing.dl").c_str(), 0), -1);
  EXPECT_EQ(reader.EntryExists(u"no bar"), -1);

  // Two readers of one entry share the decrypted bytes; releasing one leaves the other intact.
  OXU_FILE* first = VFileOpen(pageName.c_str(), u"rb");
  OXU_FILE* second = VFileOpen(pageName.c_str(), u"rb");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  VFileClose(first);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(second->start), second->length), kPageText);
  VFileClose(second);

  // Only the opening thread resolves the container's names.
  std::string elsewhere;
  std::thread([&] { elsewhere = ReadThroughVirtualFiles(pageName); }).join();
  EXPECT_EQ(elsewhere, "<no file>");
}

constexpr char16_t kRedactionPassword[] = u"Unredact-9";
constexpr char kOriginalText[] = "page one: the quarterly figures of Jane Roe";

// The sample's page stands redacted; the original page is the unredacted view.
std::u16string SealWithUnredactedView(const ScratchFolder& folder) {
  COXUSCFManager writer;
  writer.SetPbkdf2Iterations(1000);
  auto security = writer.CreateSecurityRecord(4);
  security->SetPassword(kPassword);
  security->SetRedactionPassword(kRedactionPassword);
  writer.AddDocument(u"Index.xdl");
  writer.AddEntryToDocument(writer.CreateFileEntry(7, u"index.xdl", Bytes(kIndexText)), -1);
  writer.AddEntryToDocument(writer.CreateFileEntry(1, u"page0001.dl", Bytes(kPageText)), -1);
  writer.AddEntryToDocument(writer.CreateUnredactedEntry(7, u"index.xdl", Bytes(kIndexText)), -1);
  writer.AddEntryToDocument(writer.CreateUnredactedEntry(1, u"page0001.dl", Bytes(kOriginalText)), -1);
  const std::u16string path = folder.Wide("views.csf");
  EXPECT_TRUE(writer.Save(CSCFString(path.c_str())));
  EXPECT_TRUE(security->GetRedactionPassword().empty());
  return path;
}

TEST(SCFContainer, UnredactedViewOpensOnlyWithTheRedactionPassword) {
  ScratchFolder folder;
  const std::u16string path = SealWithUnredactedView(folder);
  const std::u16string page = u":SCFQIV:" + path + u"|page0001.dl";
  const std::u16string direct = u":SCFQIV:" + path + u"|unredacted_page0001.dl";
  COXUSCFManager reader;
  // The open password comes first; a missing or wrong redaction password is reported when asked.
  EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr, {kRedactionPassword, true}), OXU::kSCFPasswordNeeded);
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, nullptr, {nullptr, true}), OXU::kSCFUnredactedLocked);
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, nullptr, {u"unredact-9", true}), OXU::kSCFUnredactedLocked);
  EXPECT_EQ(ReadThroughVirtualFiles(page), "<no file>");

  ASSERT_EQ(reader.Open(path.c_str(), kPassword, nullptr, {u"unredact-9", false}), OXU::kSCFOpened);
  EXPECT_TRUE(reader.HasUnredactedView());
  EXPECT_FALSE(reader.IsUnredactedView());
  EXPECT_EQ(ReadThroughVirtualFiles(page), kPageText);
  EXPECT_EQ(ReadThroughVirtualFiles(direct), "<no file>");

  ASSERT_EQ(reader.Open(path.c_str(), kPassword, nullptr, {kRedactionPassword, true}), OXU::kSCFOpened);
  EXPECT_TRUE(reader.IsUnredactedView());
  EXPECT_EQ(ReadThroughVirtualFiles(page), kOriginalText);
  EXPECT_EQ(ReadThroughVirtualFiles(u":SCFQIV:" + path + u"|index.xdl"), kIndexText);
  EXPECT_EQ(ReadThroughVirtualFiles(direct), "<no file>");

  const std::string file = ReadBytes(folder.Native("views.csf"));
  EXPECT_EQ(file.find("Jane"), std::string::npos);
  EXPECT_EQ(file.find("Unredact"), std::string::npos);
}

TEST(SCFContainer, RedactionPasswordAndUnredactedFilesGoTogether) {
  ScratchFolder folder;
  const CSCFString path(folder.Wide("refused.csf").c_str());
  COXUSCFManager passwordOnly;
  passwordOnly.CreateSecurityRecord(4)->SetRedactionPassword(kRedactionPassword);
  passwordOnly.AddDocument(u"Index.xdl");
  passwordOnly.AddEntryToDocument(passwordOnly.CreateFileEntry(1, u"page0001.dl", Bytes(kPageText)), -1);
  EXPECT_FALSE(passwordOnly.Save(path));
  COXUSCFManager filesOnly;
  filesOnly.AddDocument(u"Index.xdl");
  filesOnly.AddEntryToDocument(filesOnly.CreateUnredactedEntry(1, u"page0001.dl", Bytes(kOriginalText)), -1);
  EXPECT_EQ(filesOnly.CreateUnredactedEntry(1, u"../page.dl", Bytes(kOriginalText)), -1);
  EXPECT_FALSE(filesOnly.Save(path));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("refused.csf")));
}

TEST(SCFContainer, ThreeDOnlyContentAnswersFour) {
  ScratchFolder folder;
  COXUSCFManager writer;
  writer.SetPbkdf2Iterations(1000);
  writer.SetThreeDOnly(true);
  writer.AddDocument(u"Index.xdl");
  writer.AddEntryToDocument(writer.CreateFileEntry(7, u"index.xdl", Bytes(kIndexText)), -1);
  const std::u16string path = folder.Wide("model.csf");
  ASSERT_TRUE(writer.Save(CSCFString(path.c_str())));
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr), OXU::kSCF3DOnly);
}

TEST(SCFContainer, NetworkPasswordIsCheckedAfterTheOpenPassword) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, kPassword, kNetworkPassword);
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), nullptr, kNetworkPassword), OXU::kSCFPasswordNeeded);
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, nullptr), OXU::kSCFNetworkPassword);
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, u"OtherNet"), OXU::kSCFNetworkPassword);
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, kNetworkPassword), OXU::kSCFOpened);
}

TEST(SCFContainer, WithoutPasswordsOpensForAnyoneButStaysUnreadable) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, nullptr, nullptr);
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), u"ignored", nullptr), OXU::kSCFOpened);
  const std::string file = ReadBytes(folder.Native("sample.csf"));
  EXPECT_EQ(file.find("quarterly"), std::string::npos);
}

TEST(SCFContainer, FileHoldsNoPasswordTextAndNoDocumentPath) {
  ScratchFolder folder;
  SealSample(folder, kPassword, kNetworkPassword);
  const std::string file = ReadBytes(folder.Native("sample.csf"));
  for (const std::u16string& secret : {std::u16string(kPassword), std::u16string(kNetworkPassword)}) {
    const std::string narrow(secret.begin(), secret.end());
    std::string wide;
    for (char16_t c : secret) {
      wide += static_cast<char>(c);
      wide += '\0';
    }
    EXPECT_EQ(file.find(narrow), std::string::npos);
    EXPECT_EQ(file.find(wide), std::string::npos);
  }
  EXPECT_EQ(file.find("quarterly"), std::string::npos);
  EXPECT_EQ(file.find("someone"), std::string::npos);
}

TEST(SCFContainer, AnyFlippedByteMakesTheFileDamaged) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, kPassword, kNetworkPassword);
  const std::string original = ReadBytes(folder.Native("sample.csf"));
  const size_t size = original.size();
  // Magic, minor version, flags, offsets, nonce, record digest, padding, record kind, rights,
  // banner, salt, verifiers, wrapped key, each entry, the dictionary and its tag.
  const size_t offsets[] = {0,   7,   10,  12,  16,        28,        40,       52,
                            90,  127, 128, 133, 170,       240,       260,      300,
                            330, 345, 400, 420,       480,       520,      size - 100,
                            size - 17, size - 1};
  for (size_t offset : offsets) {
    ASSERT_LT(offset, size);
    std::string damaged = original;
    damaged[offset] = static_cast<char>(damaged[offset] ^ 0x01);
    WriteBytes(folder.Native("sample.csf"), damaged);
    COXUSCFManager reader;
    EXPECT_EQ(reader.Open(path.c_str(), kPassword, kNetworkPassword), OXU::kSCFDamaged)
        << "byte " << offset << " of " << size;
  }
  WriteBytes(folder.Native("sample.csf"), original.substr(0, size - 1));
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, kNetworkPassword), OXU::kSCFDamaged);
}

TEST(SCFContainer, FutureMajorVersionWarnsAndFails) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, nullptr, nullptr);
  std::string file = ReadBytes(folder.Native("sample.csf"));
  file[8] = 2;  // major version 2
  WriteBytes(folder.Native("sample.csf"), file);
  GetWarningList().Clear();
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr), OXU::kSCFDamaged);
  const auto warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 13);
  EXPECT_EQ(warnings[0].message.Compare(u"Future file format"), 0);
}

TEST(SCFContainer, IterationCountFromTheFileIsCapped) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, kPassword, nullptr);
  std::string file = ReadBytes(folder.Native("sample.csf"));
  // The record: kind, rights, two dates and flags (28 bytes), then 16 texts of 5 bytes
  // (one banner carries 24 more), then the iteration count.
  const size_t iterations = 128 + 28 + 16 * 5 + 24;
  ASSERT_EQ(std::memcmp(&file[iterations], "\xe8\x03\0\0", 4), 0);  // 1000
  std::memcpy(&file[iterations], "\xff\xff\xff\xff", 4);
  // Rehash the record so that only the count is wrong.
  const uint32_t recordLength = static_cast<uint8_t>(file[24]) | static_cast<uint8_t>(file[25]) << 8;
  const auto digest = OXU::scf::Digest(reinterpret_cast<const uint8_t*>(&file[128]), recordLength);
  std::memcpy(&file[52], digest.data(), digest.size());
  WriteBytes(folder.Native("sample.csf"), file);
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(path.c_str(), kPassword, nullptr), OXU::kSCFDamaged);
}

TEST(SCFContainer, WriterTakesOnlyPlainUniqueEntryNames) {
  COXUSCFManager writer;
  EXPECT_EQ(writer.CreateSecurityRecord(3), nullptr);
  EXPECT_EQ(writer.CreateFileEntry(0, u"a.png", {}), 0);
  EXPECT_EQ(writer.CreateFileEntry(0, u"\u00C9t\u00E9.dl", {}), 1);
  for (const char16_t* name : {u"A.PNG", u"\u00E9T\u00C9.DL", u"../x.png", u"/etc/passwd", u"sub\\x", u"", u".."}) {
    EXPECT_EQ(writer.CreateFileEntry(0, name, {}), -1);
  }
  // Refused names reserve nothing, and the unredacted copy of a name is a name of its own.
  EXPECT_EQ(writer.CreateFileEntry(0, u"sub", {}), 2);
  EXPECT_EQ(writer.CreateUnredactedEntry(0, u"a.png", {}), 3);
  EXPECT_EQ(writer.CreateUnredactedEntry(0, u"A.png", {}), -1);
  EXPECT_FALSE(writer.AddEntryToDocument(0, -1));  // no document yet
}

TEST(SCFContainer, PythonCryptographyDecryptsAnEntryFromTheLayout) {
  if (testsupport::CommandOutput("python3 -c 'import cryptography; print(1)' 2>/dev/null") != "1\n") {
    GTEST_SKIP() << "python3-cryptography is not installed";
  }
  ScratchFolder folder;
  SealSample(folder, kPassword, kNetworkPassword);
  const std::string script =
      std::string(OXU_FIXTURES) + "/displaylist/document/decrypt_entry.py";
  const std::string output = testsupport::CommandOutput(
      "python3 " + script + " " + folder.Native("sample.csf") +
      " page0001.dl 'Tr0ub4dor&3' CorporateNet42");
  EXPECT_EQ(output, kPageText);
}

// The dates are judged before any password is asked for.
TEST(SCFContainer, DatesAreCheckedBeforeThePassword) {
  constexpr int64_t kNow = 1900000000;
  constexpr int64_t kDay = 86400;
  struct Case {
    const char* name;
    uint32_t extraRights;
    int64_t start, expiry, lastSeen;
    OXU::SCFOpenResult result;
  } cases[] = {
      {"start ahead", 0, kNow + kDay, 0, 0, OXU::kSCFNotYetViewable},
      {"expired", OXU::kSCFRightExpires, 0, kNow - kDay, 0, OXU::kSCFExpired},
      {"clock set back", OXU::kSCFRightExpires, 0, kNow + kDay, kNow + kDay / 2, OXU::kSCFClockAdjusted},
      {"in time", OXU::kSCFRightExpires, kNow - kDay, kNow + kDay, kNow - kDay, OXU::kSCFPasswordNeeded},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = SealSample(folder, kPassword, nullptr, [&](OXU::CSCFDataSecurity& record) {
      record.SetRightFlags(record.GetRightFlags() | c.extraRights);
      record.SetStartTime(c.start);
      record.SetExpirationTime(c.expiry);
    });
    COXUSCFManager reader;
    reader.SetClock(std::make_shared<testsupport::FakeClock>(kNow, std::nullopt));
    auto lastSeen = std::make_shared<testsupport::MemoryLastSeen>(c.lastSeen);
    reader.SetLastSeenStore(lastSeen);
    EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr), c.result);
    if (c.result == OXU::kSCFPasswordNeeded) {
      EXPECT_EQ(reader.Open(path.c_str(), kPassword, nullptr), OXU::kSCFOpened);
      EXPECT_EQ(lastSeen->seconds, kNow);
    }
  }
}

TEST(SCFContainer, ByteRangesOpenTheSameDocument) {
  ScratchFolder folder;
  SealSample(folder, kPassword, nullptr);
  RangeSource source(ReadBytes(folder.Native("sample.csf")));
  const std::u16string name = u"document 7";
  COXUSCFManager reader;
  EXPECT_EQ(reader.Open(&source, name.c_str(), u"wrong", nullptr), OXU::kSCFPasswordNeeded);
  source.requested = 0;
  ASSERT_EQ(reader.Open(&source, name.c_str(), kPassword, nullptr), OXU::kSCFOpened);
  // Opening fetched the header, the record and the dictionary, not the entries.
  EXPECT_LT(source.requested + sizeof kPageText, source.bytes_.size());
  EXPECT_EQ(reader.GetEntries().size(), 3u);
  EXPECT_EQ(ReadThroughVirtualFiles(u":SCFQIV:" + name + u"|page0001.dl"), kPageText);
  EXPECT_EQ(ReadThroughVirtualFiles(u":SCFQIV:" + name + u"|index.xdl"), kIndexText);

  // A damaged entry is refused when it is fetched; a source that fails cannot be opened.
  const size_t page = reader.GetEntries()[1].offset;
  source.bytes_[page + 3] ^= 0x20;
  EXPECT_NE(ReadThroughVirtualFiles(u":SCFQIV:" + name + u"|page0001.dl"), kPageText);
  source.failing = true;
  EXPECT_EQ(reader.Open(&source, name.c_str(), kPassword, nullptr), OXU::kSCFDamaged);
}

TEST(SCFContainer, NetworkPasswordComesFromTheProviderWhenNotHanded) {
  ScratchFolder folder;
  const std::u16string path = SealSample(folder, nullptr, kNetworkPassword);
  const std::u16string tooLong(2000, u'x');
  struct Case {
    const char16_t* answer;
    OXU::SCFOpenResult result;
  } cases[] = {{kNetworkPassword, OXU::kSCFOpened}, {u"OtherNet", OXU::kSCFNetworkPassword},
               {nullptr, OXU::kSCFNetworkPassword}, {tooLong.c_str(), OXU::kSCFNetworkPassword}};
  for (const Case& c : cases) {
    FixedNetworkPassword provider(c.answer);
    COXUSCFManager reader;
    reader.SetNetworkPasswordProvider(&provider);
    EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr), c.result);
    EXPECT_EQ(provider.asked, 1);
  }
  // A handed password is taken as it is; the provider is not asked.
  FixedNetworkPassword provider(kNetworkPassword);
  COXUSCFManager reader;
  reader.SetNetworkPasswordProvider(&provider);
  EXPECT_EQ(reader.Open(path.c_str(), nullptr, u"OtherNet"), OXU::kSCFNetworkPassword);
  EXPECT_EQ(provider.asked, 0);
  COXUSCFManager alone;
  EXPECT_EQ(alone.Open(path.c_str(), nullptr, nullptr), OXU::kSCFNetworkPassword);
}

}  // namespace
