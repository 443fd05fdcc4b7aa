/*
 * Seals small made-up packages into secure containers and checks what a separate reader finds in
 * them: rights, dates, entry order, bytes, and which source files are left on disk. A `Package`
 * lays its files out in a scratch folder, `Writer()` supplies a writer with a fixed clock, and a
 * `COXUSCFManager` then opens the result with whatever clock and passwords the case needs. Entry
 * contents are read through virtual paths after a successful open, while that reader is still in
 * scope. Because a successful publish removes the sealed sources, a test that needs another
 * container starts from a fresh `Package`.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "displaylist/document/SCFTestClock.h"
#include "displaylist/document/SCFTestSources.h"
#include "displaylist/document/PackageIndex.h"
#include "export/XDL2CSFManager.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "support/ScratchFolder.h"

namespace {

using OXU::COXUSCFManager;
using OXU::CXDL2CSFManager;
using testsupport::FakeClock;
using testsupport::FixedNetworkPassword;
using testsupport::MemoryLastSeen;
using testsupport::RangeSource;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// This is 17:46:40 UTC, away from midnight in that zone, so a date that wrongly kept or lost its
// time of day would differ from the expected seconds.
constexpr int64_t kNow = 1900000000;  // 2030-03-17
// Expected dates add whole days as fixed steps of 86400 seconds to a local time, so three days on
// from 23:59:59 is that value plus 259200.
constexpr int64_t kDay = 86400;
// A low round count keeps key derivation quick. It is set on the writers; the readers in these
// tests are given no such number and must still open the containers.
constexpr uint32_t kIterations = 1000;

// 23:59:59 local time on the day of `seconds`, by the C library's own calendar.
int64_t LocalEndOfDay(int64_t seconds) {
  // The conversion uses the time zone of the machine running the test, so the expected end of day
  // moves with that zone instead of being tied to UTC.
  const time_t at = static_cast<time_t>(seconds);
  std::tm calendar{};
  localtime_r(&at, &calendar);
  calendar.tm_hour = 23;
  calendar.tm_min = 59;
  calendar.tm_sec = 59;
  // A negative value makes `mktime` work out for itself whether summer time applies at 23:59:59.
  // Keeping the flag found for the earlier hour could put the result an hour off on a day when the
  // clocks change.
  calendar.tm_isdst = -1;
  return std::mktime(&calendar);
}

// Hour, minute and second stay zero from the initialiser, so the result is the first second of
// that day in local time. Callers get the last second by adding `kDay - 1`, which is 86399.
int64_t LocalMidnight(int year, int month, int day) {
  std::tm calendar{};
  // The calendar structure counts years from 1900 and months from zero, so 15 January 2031 is
  // stored as 131, 0 and 15.
  calendar.tm_year = year - 1900;
  calendar.tm_mon = month - 1;
  calendar.tm_mday = day;
  calendar.tm_isdst = -1;
  return std::mktime(&calendar);
}

// The children go in exactly as given, so text in them must already be escaped for XML, as the
// `&amp;` in one of the passwords below is. With no children the root element stands alone, which
// is how the defaults are tested.
std::string Settings(const std::string& children) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CSFSecurity>" + children + "</CSFSecurity>";
}

// A version 2 package of three compressed pages with a text index and a raster file.
constexpr char kPackageIndex[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<OXUDLPackage majorversion=\"2\" minorversion=\"0\" revision=\"0\">"
    "<OXUDLDocument>2.0.0</OXUDLDocument><PageCount>3</PageCount>"
    "<CompressedDLFiles>true</CompressedDLFiles><TextIndex>Text.idx</TextIndex>"
    "<Files><File>Text.idx</File><File>Raster1.irl</File></Files></OXUDLPackage>";

// A package laid out on disk, along with the paths needed to seal it. `folder` has to stay the
// first member: members are initialised in the order they are declared, and the three paths are
// built by calling it.
struct Package {
  ScratchFolder folder;
  std::string index = folder.Native("Index.xdl");
  std::u16string indexPath = folder.Wide("Index.xdl");
  std::u16string csfPath = folder.Wide("out.csf");

  // The same pages, text index and raster are written whatever the index text says. A test with
  // another kind of index adds the files that index names and leaves the unused ones lying in the
  // folder.
  explicit Package(const std::string& indexText = kPackageIndex) {
    WriteBytes(index, indexText);
    for (const char* page : {"Page0.zdl", "Page1.zdl", "Page2.zdl"}) {
      // Each page holds its own file name, so an entry filled from the wrong page shows up when
      // its bytes are compared.
      WriteBytes(folder.Native(page), std::string("page bytes of ") + page);
    }
    WriteBytes(folder.Native("Text.idx"), "OXTI text index");
    WriteBytes(folder.Native("Raster1.irl"), "raster bytes");
  }
  // The path comes back as a temporary string. Calling `c_str()` on it inside the publish call is
  // fine, because the temporary lives until that whole expression ends; keeping the bare pointer
  // for later would not be.
  std::u16string WriteSettings(const std::string& children) const {
    WriteBytes(folder.Native("security.xml"), Settings(children));
    return folder.Wide("security.xml");
  }
  bool Exists(const std::string& leaf) const { return std::filesystem::exists(folder.path() / leaf); }
};

// A writer whose dates and keys are quick and whose "now" is fixed.
std::unique_ptr<CXDL2CSFManager> Writer() {
  auto writer = std::make_unique<CXDL2CSFManager>();
  writer->SetPbkdf2Iterations(kIterations);
  // Relative dates in the settings count from this clock, so a start two days ahead becomes
  // exactly `kNow` plus 172800 and can be compared for equality.
  writer->SetClock(std::make_shared<FakeClock>(kNow, std::nullopt));
  return writer;
}

// Joins container and entry as `:SCFQIV:<container>|<entry>`. The container part must be the name
// the reader opened it under, which is a full path in most tests and the bare name `streamed.csf`
// in the byte range test.
std::string ReadEntry(const std::u16string& container, const char16_t* entry) {
  return testsupport::ReadThroughVirtualFiles(u":SCFQIV:" + container + u"|" + entry);
}

// One settings text and everything that reading it should yield. `networkAnswer` has three states:
// null for no provider, an empty string for a provider that gives no answer, and text for a
// password supplied.
struct ReadSettingsCase {
  const char* name;
  std::string settings;
  const char16_t* networkAnswer;  // null: no provider
  // The whole flag word is compared, so a case also fails if an unrelated bit changes. Starting
  // from the default 0x33BF, an expiry adds 0x0400 to give 0x37BF, and an open password adds
  // 0x0800 to give 0x3BBF.
  uint32_t rights;
  // Seconds since 1970, as is `expiry`; zero means the settings put no such limit on the record.
  int64_t start;
  int64_t expiry;
  // The expected return value: true when the settings ask for a network password and none was
  // obtained. The flag word then stays at its default instead of gaining 0x4000.
  bool networkMissing;
  bool hasPassword;
};

TEST(CSFSecuritySettings, RightsDatesAndPasswordsFollowTheFile) {
  // The date rows differ on purpose. A relative start keeps the time of day, while an expiry runs
  // to the last second of its day, and zero relative days means tomorrow night, not tonight. A
  // start in 2050 is brought back to 2037 with month and day kept. Element names, attribute names
  // and the word true are accepted in mixed case, and a day count may be hexadecimal.
  const ReadSettingsCase cases[] = {
      {"nothing set", "", nullptr, 0x33BF, 0, 0, false, false},
      {"expiry tomorrow night", "<DateExpired enable=\"true\" relativedays=\"0\"/>", nullptr, 0x37BF, 0,
       LocalEndOfDay(kNow) + kDay, false, false},
      {"expiry in three days", "<DATEEXPIRED Enable=\"TRUE\" relativedays=\"3\"/>", nullptr, 0x37BF, 0,
       LocalEndOfDay(kNow) + 3 * kDay, false, false},
      {"expiry on a date", "<DateExpired enable=\"true\" year=\"2031\" month=\"1\" dayofmonth=\"15\"/>", nullptr,
       0x37BF, 0, LocalMidnight(2031, 1, 15) + kDay - 1, false, false},
      {"expiry off", "<DateExpired enable=\"false\" relativedays=\"3\"/>", nullptr, 0x33BF, 0, 0, false, false},
      {"start in two days, hexadecimal", "<StartDate enable=\"True\" relativedays=\"0x2\"/>", nullptr, 0x33BF,
       kNow + 2 * kDay, 0, false, false},
      {"start year held to 2037", "<StartDate enable=\"true\" year=\"2050\" month=\"2\" dayofmonth=\"10\"/>",
       nullptr, 0x33BF, LocalMidnight(2037, 2, 10), 0, false, false},
      {"markup rights in order",
       "<RightFlags><AuthorAndReviewMarkups enable=\"false\"/><ReviewMarkups enable=\"true\"/></RightFlags>",
       nullptr, 0x333F, 0, 0, false, false},
      {"rights cleared and online check",
       "<RightFlags><Printing enable=\"false\"/><SaveAs enable=\"false\"/>"
       "<OnlineForExpireCheck enable=\"true\"/></RightFlags>",
       nullptr, 0x93BE, 0, 0, false, false},
      {"open password", "<Password enable=\"true\" string=\"s3cret\"/>", nullptr, 0x3BBF, 0, 0, false, true},
      {"empty open password protects nothing", "<Password enable=\"true\" string=\"\"/>", nullptr, 0x33BF, 0, 0,
       false, false},
      {"network password without provider", "<NetworkPassword enable=\"true\"/>", nullptr, 0x33BF, 0, 0, true,
       false},
      {"network password answered", "<NetworkPassword enable=\"true\"/>", u"CorpNet", 0x73BF, 0, 0, false, false},
      {"network password not answered", "<NetworkPassword enable=\"true\"/>", u"", 0x33BF, 0, 0, true, false},
  };
  for (const ReadSettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    OXU::CXMLTree settings;
    // A text that fails to parse ends the test here, since the later checks would then describe an
    // empty tree and not the settings of the case.
    ASSERT_TRUE(settings.ReadString(OXU::DLString(Settings(c.settings).c_str())));
    auto writer = Writer();
    OXU::CSCFDataSecurity record;
    // The provider is built only when the case names an answer, so a null pointer and a provider
    // with an empty answer remain two different inputs. It lives to the end of the iteration,
    // which covers the call that borrows its address.
    std::optional<FixedNetworkPassword> provider;
    if (c.networkAnswer != nullptr) provider.emplace(c.networkAnswer);
    // The call fills `record` as well as returning the flag, so it has to come before the checks
    // on rights, dates and password.
    EXPECT_EQ(writer->ReadSecuritySettings(settings, record, provider ? &*provider : nullptr), c.networkMissing);
    // The message repeats the actual value in hexadecimal, because a failed comparison prints
    // decimal numbers that are hard to match against the table.
    EXPECT_EQ(record.GetRightFlags(), c.rights) << std::hex << record.GetRightFlags();
    EXPECT_EQ(record.GetStartTime(), c.start);
    EXPECT_EQ(record.GetExpirationTime(), c.expiry);
    EXPECT_EQ(record.GetPassword().empty(), !c.hasPassword);
  }
}

// The sealed package opens as its settings say, judged by the reader's clock.
TEST(CSFPackageWriter, SealedPackageOpensAsTheSettingsSay) {
  struct Case {
    const char* name;
    std::string settings;
    // The reader's own time and the latest time it remembers. In the case of the clock set back
    // the expiry is still five days off, yet the container is refused, because the remembered time
    // lies two days after the reader's present.
    int64_t readerNow, lastSeen;
    OXU::SCFOpenResult withoutPasswords;  // then opened with both passwords
    // Zero marks a case that must stay shut, so the second open with passwords is skipped for it.
    uint32_t rights;
  } cases[] = {
      {"open password", "<Password enable=\"true\" string=\"Tr0ub4dor&amp;3\"/>", kNow, 0, OXU::kSCFPasswordNeeded,
       0x3BBF},
      {"network password", "<NetworkPassword enable=\"true\"/>", kNow, 0, OXU::kSCFNetworkPassword, 0x73BF},
      {"start ahead", "<StartDate enable=\"true\" relativedays=\"2\"/>", kNow, 0, OXU::kSCFNotYetViewable, 0},
      {"expired", "<DateExpired enable=\"true\" relativedays=\"1\"/>", kNow + 3 * kDay, 0, OXU::kSCFExpired, 0},
      {"clock set back", "<DateExpired enable=\"true\" relativedays=\"5\"/>", kNow, kNow + 2 * kDay,
       OXU::kSCFClockAdjusted, 0},
      {"in time", "<DateExpired enable=\"true\" relativedays=\"5\"/>", kNow + kDay, kNow, OXU::kSCFOpened, 0x37BF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Publishing takes the source files away, so every case needs a package of its own.
    Package package;
    FixedNetworkPassword network(u"CorpNet");
    auto writer = Writer();
    // The writer is handed a plain pointer, and `network` is declared before it so that it
    // outlives the writer. The provider is present in every case, but only the one whose settings
    // ask for a network password ends up with 0x4000 in its flags.
    writer->SetNetworkPasswordProvider(&network);
    ASSERT_TRUE(writer->PublishWithSecurityFile(package.WriteSettings(c.settings).c_str(), package.indexPath.c_str(),
                                                package.csfPath.c_str(), nullptr, nullptr));
    COXUSCFManager reader;
    // The reader's clock and memory of past times must be in place before the open, because the
    // dates are judged at that moment.
    reader.SetClock(std::make_shared<FakeClock>(c.readerNow, std::nullopt));
    reader.SetLastSeenStore(std::make_shared<MemoryLastSeen>(c.lastSeen));
    EXPECT_EQ(reader.Open(package.csfPath.c_str(), nullptr, nullptr), c.withoutPasswords);
    if (c.rights != 0) {
      // The same reader tries again, now with both passwords, although no case needs more than
      // one. A password that was not asked for must not prevent opening, as the case that needs
      // none shows.
      ASSERT_EQ(reader.Open(package.csfPath.c_str(), u"Tr0ub4dor&3", u"CorpNet"), OXU::kSCFOpened);
      EXPECT_EQ(reader.GetSecurity().GetRightFlags(), c.rights);
      EXPECT_EQ(ReadEntry(package.csfPath, u"Page1.zdl"), "page bytes of Page1.zdl");
    }
  }
}

TEST(CSFPackageWriter, VersionTwoPackageBecomesEntriesAndItsFilesGo) {
  Package package;
  WriteBytes(package.folder.Native("thumb.jpg"), "jpeg bytes");
  WriteBytes(package.folder.Native("extra notes.txt"), "notes");
  const std::vector<std::u16string> additional = {package.folder.Wide("extra notes.txt")};
  const std::u16string settings = package.WriteSettings(
      "<IsoBanners><Banner position=\"0\">TOP SECRET</Banner></IsoBanners>");
  // Earlier tests in the same process may have left warnings in this list, which would spoil the
  // check that publishing adds none.
  GetWarningList().Clear();
  auto writer = Writer();
  ASSERT_TRUE(writer->PublishWithSecurityFile(settings.c_str(), package.indexPath.c_str(), package.csfPath.c_str(),
                                              package.folder.Wide("thumb.jpg").c_str(), &additional));
  EXPECT_TRUE(GetWarningList().IsEmpty());

  COXUSCFManager reader;
  ASSERT_EQ(reader.Open(package.csfPath.c_str(), nullptr, nullptr), OXU::kSCFOpened);
  // Kind and name are copied into pairs so that one comparison covers both, together with the
  // number of entries and their order.
  std::vector<std::pair<uint32_t, std::u16string>> entries;
  for (const auto& entry : reader.GetEntries()) entries.emplace_back(entry.kind, entry.name);
  // The order is part of the contract: thumbnail, index, pages, listed files, banners, then the
  // caller's own files. The page names come from the page count, since the index does not list
  // them. `Text.idx` is named twice in the index, as the text index and as a file, and still
  // becomes a single entry.
  const std::vector<std::pair<uint32_t, std::u16string>> expected = {
      {6, u"thumbnail"}, {7, u"index.xdl"},   {1, u"Page0.zdl"},      {1, u"Page1.zdl"},
      {1, u"Page2.zdl"}, {0, u"Text.idx"},    {0, u"Raster1.irl"},    {0, u"isobanners.xml"},
      {9, u"extra notes.txt"}};
  EXPECT_EQ(entries, expected);
  // The document list keeps the spelling of the file on disk, while the entry holding the index is
  // named in lower case.
  EXPECT_EQ(reader.GetDocuments(), std::vector<std::u16string>{u"Index.xdl"});
  // Banners leave the rights alone: this is the same default word that empty settings give.
  EXPECT_EQ(reader.GetSecurity().GetRightFlags(), 0x33BFu);
  EXPECT_EQ(ReadEntry(package.csfPath, u"Page2.zdl"), "page bytes of Page2.zdl");
  // The banner definition: an XML document of its own in UTF-8, with a terminating zero byte.
  std::string banners = ReadEntry(package.csfPath, u"isobanners.xml");
  // An empty string has no last character to look at or remove, so the test stops here before
  // either is tried.
  ASSERT_FALSE(banners.empty());
  EXPECT_EQ(banners.back(), '\0');
  banners.pop_back();
  EXPECT_TRUE(banners.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<IsoBanners>"));
  OXU::CXMLTree bannerTree;
  ASSERT_TRUE(bannerTree.ReadString(OXU::DLString(banners.c_str())));
  // The child must exist before its value is read, otherwise a missing banner would be reported as
  // a wrong text.
  ASSERT_NE(bannerTree.FindChild(u"Banner"), nullptr);
  EXPECT_EQ(bannerTree.GetChildValue(u"Banner").Compare(u"TOP SECRET"), 0);

  // The package index reads straight out of the container.
  OXU::PackageIndex index;
  // The virtual path is resolved while `reader` still holds the container open.
  ASSERT_TRUE(OXU::ReadPackageIndex(OXU::DLString((u":SCFQIV:" + package.csfPath + u"|index.xdl").c_str()), index));
  EXPECT_EQ(index.pages.size(), 3u);

  // Sealed sources are gone; the caller's additional file and the settings stay.
  for (const char* gone : {"Index.xdl", "Page0.zdl", "Page2.zdl", "Text.idx", "Raster1.irl", "thumb.jpg"}) {
    EXPECT_FALSE(package.Exists(gone)) << gone;
  }
  EXPECT_TRUE(package.Exists("extra notes.txt"));
  EXPECT_TRUE(package.Exists("security.xml"));
}

TEST(CSFPackageWriter, OlderPackageTakesSharedFontsAndRastersOnce) {
  // An index of the older form names its page files itself. One page spells the attribute `PageID`
  // and the other `PageId`, and both have to be found. The two pages share one raster.
  Package package(
      "<XDL TextIndex=\"Text.idx\" FontFile=\"Fonts.dat\"><PageList>"
      "<Page PageID=\"Page0.dl\" FontFile=\"Page0.fnt\"><RasterFileList><RasterFile RasterId=\"Raster1.irl\"/>"
      "</RasterFileList></Page>"
      "<Page PageId=\"Page1.dl\" FontFile=\"Page1.fnt\"><RasterFileList><RasterFile RasterId=\"Raster1.irl\"/>"
      "</RasterFileList></Page></PageList></XDL>");
  // These are the files the older index names and the `Package` constructor does not write. The
  // constructor's `.zdl` pages are in the folder too, but this index does not mention them, so
  // they must not turn up as entries.
  for (const char* file : {"Page0.dl", "Page1.dl", "Fonts.dat", "Page0.fnt", "Page1.fnt"}) {
    WriteBytes(package.folder.Native(file), std::string("bytes of ") + file);
  }
  GetWarningList().Clear();
  auto writer = Writer();
  // With neither a security record nor banners the package is still sealed, and it opens without
  // any password.
  ASSERT_TRUE(writer->WritePackage(nullptr, nullptr, package.indexPath.c_str(), package.csfPath.c_str(), true,
                                   nullptr, nullptr));
  EXPECT_TRUE(GetWarningList().IsEmpty()) << "a raster shared by two pages is not reported";

  COXUSCFManager reader;
  ASSERT_EQ(reader.Open(package.csfPath.c_str(), nullptr, nullptr), OXU::kSCFOpened);
  std::vector<std::u16string> names;
  for (const auto& entry : reader.GetEntries()) names.push_back(entry.name);
  // The shared raster appears once, right after the first page that refers to it. `Page1.dl`
  // refers to it again and adds nothing.
  const std::vector<std::u16string> expected = {u"index.xdl", u"Text.idx",    u"Fonts.dat",
                                                u"Page0.dl",  u"Raster1.irl", u"Page1.dl"};
  EXPECT_EQ(names, expected);
  // Page fonts give way to the shared font file and go with the package.
  EXPECT_FALSE(package.Exists("Page0.fnt"));
  EXPECT_FALSE(package.Exists("Page1.fnt"));
}

// Nothing is written when any file fails, and the package stays as it was.
TEST(CSFPackageWriter, FailuresWriteNothingAndKeepThePackage) {
  struct Case {
    const char* name;
    std::string index;
    std::string removed;     // a package file taken away
    bool emptyAdditional;    // a zero-byte additional file
    bool missingThumbnail;   // a thumbnail path that names no file
    std::string warning;     // the start of the expected warning 18, or "" for warning 3 of the index
  } cases[] = {
      {"missing page", kPackageIndex, "Page1.zdl", false, false, "Failed to read reference file: "},
      {"zero-byte additional file", kPackageIndex, "", true, false, "Failed to read reference file: "},
      {"missing thumbnail", kPackageIndex, "", false, true, "Failed to read thumbnail file: "},
      {"index pointing outside its folder",
       "<OXUDLPackage majorversion=\"2\"><PageCount>1</PageCount><CompressedDLFiles>true</CompressedDLFiles>"
       "<Files><File>../secret.txt</File></Files></OXUDLPackage>",
       "", false, false, ""},
      {"index naming an absolute path",
       "<OXUDLPackage majorversion=\"2\"><PageCount>1</PageCount><CompressedDLFiles>true</CompressedDLFiles>"
       "<Files><File>/etc/hostname</File></Files></OXUDLPackage>",
       "", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The broken index, where a case has one, replaces the standard text; the other files are the
    // usual ones, so the case has a single fault.
    Package package(c.index);
    // The guard matters because joining an empty name to the folder path would name the folder
    // itself.
    if (!c.removed.empty()) std::filesystem::remove(package.folder.path() / c.removed);
    // The empty file and the path without a thumbnail are prepared for every case but passed on
    // only where the case asks, so one fault cannot hide another.
    WriteBytes(package.folder.Native("empty.txt"), "");
    const std::vector<std::u16string> additional = {package.folder.Wide("empty.txt")};
    const std::u16string thumbnail = package.folder.Wide("no-thumbnail.jpg");
    GetWarningList().Clear();
    auto writer = Writer();
    EXPECT_FALSE(writer->PublishWithSecurityFile(package.WriteSettings("").c_str(), package.indexPath.c_str(),
                                                 package.csfPath.c_str(),
                                                 c.missingThumbnail ? thumbnail.c_str() : nullptr,
                                                 c.emptyAdditional ? &additional : nullptr));
    EXPECT_FALSE(package.Exists("out.csf"));
    EXPECT_TRUE(package.Exists("Index.xdl"));
    // The first page is checked even where the second is the missing one, which shows that nothing
    // is removed before all files have been read.
    EXPECT_TRUE(package.Exists("Page0.zdl"));
    bool warned = false;
    for (const DLWarning& warning : GetWarningList().TakeEntries()) {
      const std::u16string message(warning.message.GetData(), warning.message.GetLength());
      // One warning of kind 18 with the expected beginning is enough, and others may stand beside
      // it. The rest of the text is not compared. Widening the prefix character by character is
      // correct because it is plain ASCII.
      warned = warned || (warning.kind == 18 && message.starts_with(std::u16string(c.warning.begin(),
                                                                                    c.warning.end())));
    }
    EXPECT_TRUE(warned);
  }
}

TEST(CSFPackageWriter, SettingsThatCannotBeMetWriteNothing) {
  Package package;
  auto writer = Writer();
  const std::u16string missing = package.folder.Wide("no-settings.xml");
  EXPECT_FALSE(writer->PublishWithSecurityFile(missing.c_str(), package.indexPath.c_str(), package.csfPath.c_str(),
                                               nullptr, nullptr));
  // A network password is asked for, and nobody answers.
  EXPECT_FALSE(writer->PublishWithSecurityFile(package.WriteSettings("<NetworkPassword enable=\"true\"/>").c_str(),
                                               package.indexPath.c_str(), package.csfPath.c_str(), nullptr, nullptr));
  EXPECT_FALSE(package.Exists("out.csf"));
  EXPECT_TRUE(package.Exists("Index.xdl"));
}

TEST(CSFPackageWriter, ByteRangesOpenTheSealedPackage) {
  Package package;
  auto writer = Writer();
  ASSERT_TRUE(writer->PublishWithSecurityFile(package.WriteSettings("<Password enable=\"true\" string=\"pw\"/>").c_str(),
                                              package.indexPath.c_str(), package.csfPath.c_str(), nullptr, nullptr));
  // The container's bytes are handed over through this source instead of a path. It is declared
  // before the reader and so outlives it.
  RangeSource source(ReadBytes(package.folder.Native("out.csf")));
  COXUSCFManager reader;
  // The name given here belongs to no file in the folder; it serves as the container part of the
  // virtual paths that follow.
  ASSERT_EQ(reader.Open(&source, u"streamed.csf", u"pw", nullptr), OXU::kSCFOpened);
  OXU::PackageIndex index;
  ASSERT_TRUE(OXU::ReadPackageIndex(OXU::DLString(u":SCFQIV:streamed.csf|index.xdl"), index));
  // The page count is asserted because the next step indexes the third page directly.
  ASSERT_EQ(index.pages.size(), 3u);
  // The page identifier read from the index is used as the entry name, so this also checks that
  // the index and the container agree on what page 2 is called.
  EXPECT_EQ(ReadEntry(u"streamed.csf", std::u16string(index.pages[2].pageId.GetData()).c_str()),
            "page bytes of Page2.zdl");
}

}  // namespace
