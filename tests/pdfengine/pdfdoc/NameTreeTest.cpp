// Name trees, number trees, embedded files and portfolios: lookups through /Kids and /Limits,
// walks that end on loops, number-tree inserts that split full nodes, attachments from files
// qpdf wrote, and a portfolio's folders with their files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/PdfFiles.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfnumtree.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

// The folder serves the files that the cases write or open. Each case holds its document itself
// and releases it at its end.
class NameTreeTest : public testsupport::EngineFixture {
 protected:
  testsupport::ScratchFolder folder_;
};

std::string Text(PdfItem* item) {
  PdfString* s = item ? item->AsString() : nullptr;
  int32_t length = 0;
  const uint8_t* bytes = s ? s->GetData(&length) : nullptr;
  // A null item, an item that is no string and a string without data all read as "(none)", so
  // tables can expect a failed lookup like any other value. The length is passed on, which keeps
  // zero bytes.
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)) : "(none)";
}

PdfItem* Lookup(PdfNameTree* tree, const std::string& key) {
  return tree->Lookup(reinterpret_cast<const uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
}

TEST_F(NameTreeTest, LookupFollowsLimitsAndWalksInOrder) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
  // Assigned after AddPages so that this catalog, with its /Names, is the one that gets built.
  f.objects[1] = "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 3 0 R >> >>";
  f.objects[3] = "<< /Kids [4 0 R 5 0 R 6 0 R] >>";
  f.objects[4] = "<< /Limits [(apple) (fig)] /Names [(apple) (A) (banana) (B) (fig) (F)] >>";
  f.objects[5] = "<< /Names [(grape) (G)] >>";  // no /Limits: nothing below it is found
  f.objects[6] = "<< /Limits [(kiwi) (pear)] /Kids [7 0 R 3 0 R] >>";  // leads back to the root
  f.objects[7] = "<< /Limits [(kiwi) (pear)] /Names [(kiwi) (K) (pear) (P)] >>";
  PdfDoc* doc = pdftest::OpenBytes(folder_, f.Build());
  ASSERT_NE(doc, nullptr);
  PdfNameTree* tree = PdfNameTree::New(doc, "Dests");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(PdfNameTree::New(doc, "/Dests"), tree);
  EXPECT_EQ(PdfNameTree::New(doc, "EmbeddedFiles"), nullptr);
  // The misses differ in kind. "app" sorts before "apple" and lies outside each range, "applex"
  // lies within apple..fig but is not listed, and "grape" is listed in a node that a lookup cannot
  // enter.
  const struct {
    const char* key;
    const char* value;
  } kCases[] = {{"apple", "A"}, {"banana", "B"}, {"fig", "F"}, {"grape", "(none)"}, {"kiwi", "K"},
                {"pear", "P"},  {"app", "(none)"}, {"applex", "(none)"}, {"zebra", "(none)"}, {"", "(none)"}};
  for (const auto& c : kCases) EXPECT_EQ(Text(Lookup(tree, c.key)), c.value) << c.key;

  std::vector<std::string> walked;
  const int result = tree->ForEach(
      [](void* data, PdfString* key, PdfItem* value, PdfArray*, int32_t) {
        static_cast<std::vector<std::string>*>(data)->push_back(Text(key) + "=" + Text(value));
        return 0;
      },
      &walked);
  EXPECT_EQ(result, 0);
  // Unlike the lookup, the walk does reach "grape" in the node without /Limits. Each key appears
  // once although object 6 names the root as a kid.
  EXPECT_EQ(walked, (std::vector<std::string>{"apple=A", "banana=B", "fig=F", "grape=G", "kiwi=K", "pear=P"}));
  // When one key is the beginning of the other, the shorter one sorts first.
  EXPECT_EQ(PdfNameTree_Compare(reinterpret_cast<const uint8_t*>("ab"), 2, reinterpret_cast<const uint8_t*>("abc"), 3), -1);
  doc->Release();
}

// Keys 1..n as a leaf's /Nums, values "v<key>".
std::string Nums(int first, int last, int step = 1) {
  // Nums(1, 3) gives "1 (v1) 2 (v2) 3 (v3) ".
  std::string out;
  for (int k = first; k <= last; k += step) out += std::to_string(k) + " (v" + std::to_string(k) + ") ";
  return out;
}

TEST_F(NameTreeTest, NumberTreeInsertsKeepOrderAndLimits) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
  f.objects[3] = "<< /Kids [4 0 R 5 0 R] >>";
  f.objects[4] = "<< /Limits [1 9] /Nums [1 (a) 9 (b)] >>";
  f.objects[5] = "<< /Limits [20 30] /Nums [20 (c) 30 (d)] >>";
  PdfDoc* doc = pdftest::OpenBytes(folder_, f.Build());
  ASSERT_NE(doc, nullptr);
  PdfNumberTree* tree = PdfNumberTree::New(doc->Get(3)->AsDictionary());
  ASSERT_NE(tree, nullptr);
  PdfDictionary* leaf = doc->Get(4)->AsDictionary();
  // Reads the leaf afresh on each call, so it shows the state after the latest insert. Keys and
  // values alternate in the array, hence the step of 2; the leaf starts out as "1a 9b ".
  auto nums = [&] {
    std::string out;
    PdfArray* a = leaf->GetArray("/Nums");
    for (int32_t i = 0; i + 1 < a->Count(); i += 2) out += std::to_string(a->GetIntOr(i, -1)) + Text(a->Get(i + 1)) + " ";
    return out;
  };
  auto limits = [&] { return std::to_string(leaf->GetArray("/Limits")->GetIntOr(0, -1)) + ".." +
                             std::to_string(leaf->GetArray("/Limits")->GetIntOr(1, -1)); };

  tree->Insert(5, PdfString::New(doc, "v", 1));
  EXPECT_EQ(nums(), "1a 5v 9b ");
  EXPECT_EQ(limits(), "1..9");
  // 0 lies below both leaves. It goes to the front of the first one, whose lower limit must drop
  // from 1 to 0, or a lookup guided by the limits would miss the new key.
  tree->Insert(0, PdfString::New(doc, "z", 1));
  EXPECT_EQ(nums(), "0z 1a 5v 9b ");
  EXPECT_EQ(limits(), "0..9");
  tree->Insert(9, PdfString::New(doc, "B", 1));  // an existing key: the value is replaced
  EXPECT_EQ(nums(), "0z 1a 5v 9B ");
  EXPECT_EQ(Text(tree->Lookup(30)), "d");
  // 7 is inside the leaf's limits 0..9 but has no entry, so being in range is not enough.
  EXPECT_EQ(tree->Lookup(7), nullptr);
  EXPECT_EQ(tree->GetLastKey(), 30);
  doc->Release();
}

TEST_F(NameTreeTest, FullLeavesSplitInHalves) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
  // 1024 pairs, which is 2048 array elements, fill the leaf, so the next insert has to split it.
  f.objects[3] = "<< /Nums [" + Nums(1, 1024) + "] >>";
  PdfDoc* doc = pdftest::OpenBytes(folder_, f.Build());
  ASSERT_NE(doc, nullptr);
  PdfDictionary* oldRoot = doc->Get(3)->AsDictionary();
  PdfNumberTree* tree = PdfNumberTree::New(oldRoot);
  tree->Insert(2000, PdfString::New(doc, "v2000", 5));
  // The root must be asked for again after an insert. The old root dictionary has become the
  // second kid of a new one, so a pointer kept from before names only a part of the tree.
  PdfDictionary* root = tree->GetRoot();
  ASSERT_NE(root, oldRoot);
  PdfArray* kids = root->GetArray("/Kids");
  ASSERT_NE(kids, nullptr);
  ASSERT_EQ(kids->Count(), 2);
  // Count gives array elements, two for each pair. The lower half, keys 1 to 512, moved to a new
  // node, while the old dictionary kept 513 to 1024 and took key 2000.
  EXPECT_EQ(kids->GetDict(0)->GetArray("/Nums")->Count(), 1024);  // 512 pairs
  EXPECT_EQ(kids->GetDict(1), oldRoot);
  EXPECT_EQ(oldRoot->GetArray("/Nums")->Count(), 1026);  // 512 pairs and the new one
  EXPECT_EQ(kids->GetDict(0)->GetArray("/Limits")->GetIntOr(1, -1), 512);
  EXPECT_EQ(oldRoot->GetArray("/Limits")->GetIntOr(0, -1), 513);
  EXPECT_EQ(oldRoot->GetArray("/Limits")->GetIntOr(1, -1), 2000);
  // The root carries no limits, but the old root gained them on becoming a kid.
  EXPECT_EQ(root->GetRaw("/Limits"), nullptr);

  // Many more keys in mixed order: every one is found and a walk meets them in order.
  for (int k = 3000; k < 9000; k += 2) tree->Insert(k, PdfInteger::New(doc, k));
  // The even keys went in rising; the odd ones now go in falling, each between two neighbours or
  // at the end, so nodes have to split in the middle of the tree too.
  for (int k = 8999; k > 3000; k -= 2) tree->Insert(k, PdfInteger::New(doc, k));
  for (int k = 1; k <= 1024; ++k) ASSERT_EQ(Text(tree->Lookup(k)), "v" + std::to_string(k));
  for (int k = 3000; k < 9000; ++k) ASSERT_NE(tree->Lookup(k), nullptr) << k;
  std::vector<int32_t> keys;
  tree->ForEach([](void* data, int32_t key, PdfItem*) {
    static_cast<std::vector<int32_t>*>(data)->push_back(key);
    return 0;
  }, &keys);
  // 1024 first keys, key 2000, then 3000 even and 3000 odd keys make 7025. The count matters
  // beside the sort check, because is_sorted would accept duplicates.
  EXPECT_EQ(keys.size(), 1024u + 1 + 6000);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(tree->GetLastKey(), 8999);
  EXPECT_GT(tree->GetRoot()->GetArray("/Kids")->Count(), 2);
  doc->Release();
}

TEST_F(NameTreeTest, NumberTreeLoopsRaiseRangeCheck) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
  f.objects[3] = "<< /Kids [4 0 R] >>";
  f.objects[4] = "<< /Kids [3 0 R] >>";
  PdfDoc* doc = pdftest::OpenBytes(folder_, f.Build());
  ASSERT_NE(doc, nullptr);
  PdfNumberTree* tree = PdfNumberTree::New(doc->Get(3)->AsDictionary());
  // Turns an engine raise into a C++ exception that EXPECT_THROW can catch. The hook is global, so
  // it is set back to null straight after the lookup.
  pdfengine::rt_RaiseHook = testsupport::ThrowRaised;
  EXPECT_THROW(tree->Lookup(1), testsupport::EngineRaised);
  pdfengine::rt_RaiseHook = nullptr;
  int visits = 0;
  // The walk treats the same loop differently: it ends quietly with 0 instead of raising. Neither
  // node has /Nums, so there is no pair to hand to the callback.
  EXPECT_EQ(tree->ForEach([](void* data, int32_t, PdfItem*) { return ++*static_cast<int*>(data), 0; }, &visits), 0);
  doc->Release();
}

std::string ReadAttachment(PdfAttachment* a) {
  int32_t length = 0;
  uint8_t* data = FFS_ReadAll(a->OpenData(), &length);
  std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(length));
  // The buffer belongs to the caller and comes from the engine's allocator, so it is freed with
  // rt_free once the string has copied it.
  rt_free(data);
  return text;
}

TEST_F(NameTreeTest, AttachmentsOfAFileQpdfWrote) {
  if (std::system("command -v qpdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>";
  testsupport::WriteBytes(folder_.Native("plain.pdf"), f.Build());
  testsupport::WriteBytes(folder_.Native("notes.txt"), "first file\n");
  // The explicit length is needed because the first byte is zero: three control bytes and the five
  // of " data" make 8.
  testsupport::WriteBytes(folder_.Native("data.bin"), std::string("\x00\x01\x02 data", 8));
  const std::string command = "cd '" + folder_.Native("") + "' && qpdf plain.pdf --add-attachment notes.txt --key=Notes.TXT " +
                              "--description='Meeting notes' -- --add-attachment data.bin -- with.pdf";
  ASSERT_EQ(std::system(command.c_str()), 0);
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, folder_.Native("with.pdf").c_str());
  ASSERT_NE(doc, nullptr);
  PdfAttachments* list = PdfAttachments::New(doc);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(PdfAttachments::New(doc), list);
  ASSERT_EQ(list->Count(), 2);
  PdfAttachment* notes = list->Find("notes.txt");
  ASSERT_NE(notes, nullptr);
  // The name is the key given to qpdf and the file name comes from the file specification, which
  // is why the two differ in case here.
  EXPECT_STREQ(notes->GetName(), "Notes.TXT");
  EXPECT_STREQ(notes->GetFileName(), "notes.txt");
  EXPECT_STREQ(notes->GetDescription(), "Meeting notes");
  EXPECT_EQ(ReadAttachment(notes), "first file\n");
  // The file was attached as data.bin and no upper-case spelling was given, so this match has to
  // ignore case.
  PdfAttachment* data = list->Find("DATA.BIN");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(ReadAttachment(data), std::string("\x00\x01\x02 data", 8));
  EXPECT_EQ(list->Get(2), nullptr);
  EXPECT_EQ(list->Find("missing"), nullptr);
  doc->Release();
}

TEST_F(NameTreeTest, PortfolioFoldersHoldTheirFiles) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
  f.objects[1] = "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 3 0 R >> /Collection << /Folders 10 0 R >> >>";
  // A number in angle brackets before a key is the /ID of the folder that holds the file. <3> is
  // Docs, <7> matches no folder, and plain.txt has no number.
  f.objects[3] = "<< /Names [(<3>report.txt) 4 0 R (<7>lost.txt) 6 0 R (plain.txt) 8 0 R (<1>nospec) 9 0 R] >>";
  f.objects[4] = "<< /Type /Filespec /F (report.txt) /UF <FEFF007200e9002e0074007800740000> /EF << /F 5 0 R >> >>";
  f.objects[5] = "<< /Length 6 >>\nstream\nreport\nendstream";
  f.objects[6] = "<< /Type /Filespec /F (lost.txt) /EF << /F 5 0 R >> >>";
  f.objects[8] = "<< /Type /Filespec /F (plain.txt) /EF << /F 5 0 R >> >>";
  f.objects[9] = "<< /Type /Filespec /F (nospec) >>";  // no /EF: no attachment
  f.objects[10] = "<< /Type /Folder /ID 1 /Name (root) /Child 11 0 R >>";
  f.objects[11] = "<< /Type /Folder /ID 3 /Name (Docs) /Desc (Documents) /Parent 10 0 R /Next 12 0 R >>";
  // Objects 11 and 12 name each other as /Next, so following the siblings has to stop after Pics.
  f.objects[12] = "<< /Type /Folder /ID 4 /Name (Pics) /Parent 10 0 R /Child 13 0 R /Next 11 0 R >>";
  f.objects[13] = "<< /Type /Folder /ID 5 /Name (Old) /Parent 12 0 R /Child 10 0 R >>";  // back to the top
  PdfDoc* doc = pdftest::OpenBytes(folder_, f.Build());
  ASSERT_NE(doc, nullptr);
  PdfCollection* portfolio = PdfCollection::New(doc);
  ASSERT_NE(portfolio, nullptr);
  EXPECT_EQ(PdfCollection::New(doc), portfolio);
  PdfFolder* top = portfolio->GetFolders();
  ASSERT_NE(top, nullptr);
  // The top folder's own name, root, appears neither in its path nor in those of the folders below
  // it.
  EXPECT_STREQ(top->GetPath(), "/");
  EXPECT_EQ(top->GetNext(), nullptr);
  PdfFolder* docs = top->GetFirstChild();
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(docs->GetID(), 3);
  EXPECT_STREQ(docs->GetPath(), "/Docs");
  EXPECT_STREQ(docs->GetDescription(), "Documents");
  PdfFolder* pics = docs->GetNext();
  ASSERT_NE(pics, nullptr);
  EXPECT_EQ(pics->GetNext(), nullptr);  // the /Next loop ends
  ASSERT_NE(pics->GetFirstChild(), nullptr);
  EXPECT_STREQ(pics->GetFirstChild()->GetPath(), "/Pics/Old");
  EXPECT_EQ(pics->GetFirstChild()->GetFirstChild(), nullptr);  // the /Child loop ends

  PdfAttachment* report = docs->GetFirstAttachment();
  ASSERT_NE(report, nullptr);
  EXPECT_STREQ(report->GetName(), "report.txt");
  // The 16-bit /UF wins over /F, which says report.txt, and comes back as UTF-8. The name checked
  // before it is the tree key without its <3>.
  EXPECT_STREQ(report->GetFileName(), "r\xC3\xA9.txt");
  EXPECT_EQ(report->GetNext(), nullptr);
  // Neither lost.txt, whose folder does not exist, nor plain.txt falls back to the top folder;
  // nospec carries the top folder's number but is no attachment.
  EXPECT_EQ(top->GetFirstAttachment(), nullptr);
  PdfAttachments* list = PdfAttachments::New(doc);
  ASSERT_NE(list, nullptr);
  // The list is independent of the folders: report.txt, lost.txt and plain.txt count, all three
  // sharing the stream in object 5.
  EXPECT_EQ(list->Count(), 3);
  EXPECT_NE(list->Find("lost.txt"), nullptr);
  EXPECT_EQ(list->Find("nospec"), nullptr);
  doc->Release();
}

}  // namespace
