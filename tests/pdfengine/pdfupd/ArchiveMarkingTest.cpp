// Archive and engineering marking: what a validator's structure checks look for (pikepdf reads
// the files), the XMP packet as xmllint sees it, its dates, escaping and padding.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/WriterObjectFixture.h"
#include "pdfengine/pdfupd/pdfa1b.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "pdfengine/pdfupd/pdfxmp.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// What the structure checks of an archive validator find wrong, one line each; "ok" when nothing.
constexpr const char* kArchiveChecks = R"(
import re
problems = []
if '/Encrypt' in pdf.trailer: problems.append('encrypted')
intents = pdf.Root.get('/OutputIntents')
if intents is None or len(intents) != 1: problems.append('no output intent')
else:
    intent = intents[0]
    problems.append('subtype ' + str(intent.S))
    profile = intent.get('/DestOutputProfile')
    if profile is None or profile.read_bytes()[16:20] != b'RGB ' or int(profile.N) != 3: problems.append('no RGB profile')
for page in pdf.pages:
    fonts = page.Resources.get('/Font', {})
    for name in fonts.keys():
        font = fonts[name]
        if font.Subtype == '/Type3': continue
        d = font.get('/FontDescriptor')
        if d is None or not any(k in d for k in ('/FontFile', '/FontFile2', '/FontFile3')): problems.append('font not embedded ' + str(font.BaseFont))
for o in pdf.objects:
    if not isinstance(o, (pikepdf.Dictionary, pikepdf.Stream)): continue
    if '/SMask' in o and o.SMask != pikepdf.Name.None_: problems.append('soft mask')
    for key in ('/CA', '/ca'):
        if key in o and float(o[key]) < 1: problems.append('alpha')
    g = o.get('/Group')
    if isinstance(g, pikepdf.Dictionary) and g.get('/S') == '/Transparency': problems.append('transparency group')
xmp = pdf.Root.Metadata.read_bytes().decode('utf-8')
part = re.search('<pdfaid:part>(.)</pdfaid:part>', xmp)
conformance = re.search('<pdfaid:conformance>(.)</pdfaid:conformance>', xmp)
engineering = re.search('<pdfe:ISO_PDFEVersion>(.*)</pdfe:ISO_PDFEVersion>', xmp)
problems.append('id ' + (part.group(1) + conformance.group(1) if part else engineering.group(1) if engineering else '-'))
sys.stdout.write(' '.join(problems))
)";

// Builds a small document, marks it and looks at the finished file from outside. DrawAndMark works
// on any writer and takes the marking as a function, so the same page serves every standard;
// Packet then reads the XMP metadata back. Marking has to come before the writer is finished, and
// Packet after it.
class ArchiveMarkingTest : public pdftest::WriterObjectTest {
 protected:
  // A page of text in an embedded TrueType face, an opaque fill and the document information.
  void DrawAndMark(PdfRW* w, void (*mark)(PdfUpd*)) {
    w->AddPage(612, 792);
    w->Doc()->MakeFileId();  // an identifier already: the marking leaves the dates alone
    int32_t status = 0;
    PdfDictionary* font = w->LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, &status);
    // A failed ASSERT leaves only this helper, not the test that called it, which goes on with an
    // unmarked document.
    ASSERT_NE(font, nullptr) << status;
    w->SetFont(font, 12);
    w->TextMove(72, 700);
    w->ShowText("Archived text");
    w->SetFillRGB(0.2, 0.4, 0.6);
    w->Rectangle(72, 600, 100, 50);
    w->Fill();
    PdfDictionary* info = PdfDictionary::New(w->Doc());
    // The ampersand and angle brackets are there on purpose: they have to be escaped in the XMP
    // packet and come back unchanged.
    info->PutString("/Title", "R&D <draft>", 0);
    info->PutString("/Author", "A. Writer", 0);
    info->PutString("/Subject", "Marking", 0);
    info->PutString("/Keywords", "archive, test", 0);
    info->PutString("/Producer", "oxu", 0);
    info->PutString("/CreationDate", "D:20240305141516+01'00'", 0);
    // The trailer's /Info must be a reference to an indirect object by the PDF standard.
    info->MakeIndirect();
    w->Doc()->GetTrailer()->Put("/Info", info);
    info->Release();
    // Comes last because the packet takes its title, author, keywords and dates from the
    // information dictionary, which therefore has to be in the trailer already.
    mark(w->Doc());
  }
  std::string Packet(const std::string& path) {
    // Written through the binary buffer, so Python does not re-encode the packet or change its
    // line feeds.
    return pdftest::Pikepdf(path, "sys.stdout.buffer.write(pdf.Root.Metadata.read_bytes())");
  }
};

TEST_F(ArchiveMarkingTest, MarkedFilesPassTheValidatorsStructureChecks) {
  // The check program prints the intent's subtype first and the identifier last, and puts any
  // problem between or before them. A file without problems therefore gives exactly these two
  // parts. The identifier is part plus conformance, as in 1B, or the engineering version.
  const struct {
    void (*mark)(PdfUpd*);
    int32_t version;
    const char* expected;
  } kCases[] = {
      {PdfDoc_MarkPdfA1b, 0x104, "subtype /GTS_PDFA1 id 1B"},
      {PdfDoc_MarkPdfA1a, 0x104, "subtype /GTS_PDFA1 id 1A"},
      {PdfDoc_MarkPdfA2b, 0x107, "subtype /GTS_PDFA1 id 2B"},
      {PdfDoc_MarkPdfE1, 0x104, "subtype /ISO_PDFE1 id PDF/E-1"},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const std::string path = folder_.Native("marked" + std::to_string(i) + ".pdf");
    // Each case needs its own file version, so it gets a writer of its own; the fixture's writer_
    // is not used in the loop.
    PdfRW* writer = PdfRW::Create(path.c_str(), kCases[i].version);
    DrawAndMark(writer, kCases[i].mark);
    ASSERT_TRUE(writer->Finish());
    writer->Release();
    EXPECT_EQ(CommandOutput("qpdf --check '" + path + "' >/dev/null 2>&1; echo $?"), "0\n") << i;
    EXPECT_EQ(pdftest::Pikepdf(path, kArchiveChecks), kCases[i].expected) << i;
    const std::string packetPath = folder_.Native("packet" + std::to_string(i) + ".xml");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // xmllint opens it.
    std::ofstream(packetPath, std::ios::binary) << Packet(path);
    // With --noout the tool prints nothing but errors, so empty output means well-formed XML.
    EXPECT_EQ(CommandOutput("xmllint --noout '" + packetPath + "' 2>&1"), "") << i;
  }
  Finish();
}

TEST_F(ArchiveMarkingTest, PacketCarriesTheInformationEscapedDatedAndPadded) {
  DrawAndMark(writer_, PdfDoc_MarkPdfA1b);
  const std::string packet = Packet(Finish());
  // pikepdf's XMP reader gives the text back as written in the document information.
  EXPECT_EQ(pdftest::Pikepdf(path_, "m = pdf.open_metadata()\n"
                                    "sys.stdout.write('|'.join([m['dc:title'], m['dc:creator'][0], m['dc:description'], "
                                    "m['pdf:Keywords'], m['xmp:CreateDate'], m['xmp:ModifyDate'], m['xmp:MetadataDate']]))"),
            "R&D <draft>|A. Writer|Marking|archive, test|2024-03-05T14:15:16+01:00|2024-03-05T14:15:16+01:00|"
            "2024-03-05T14:15:16+01:00");
  // Searched in the raw packet, because an XMP reader resolves the escapes and would hide whether
  // they were written.
  EXPECT_NE(packet.find("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">R&amp;D &lt;draft&gt;</rdf:li>"),
            std::string::npos);
  EXPECT_NE(packet.find("<xmpMM:DocumentID>uuid:"), std::string::npos);
  // 2048 spaces and 25 line feeds between the closing element and the trailer, nothing after it.
  const std::string trailer = "<?xpacket end=\"w\"?>";
  ASSERT_GE(packet.size(), trailer.size());
  EXPECT_EQ(packet.substr(packet.size() - trailer.size()), trailer);
  const size_t close = packet.find("</x:xmpmeta>\n");
  ASSERT_NE(close, std::string::npos);
  // The 13 is the length of the closing element with its line feed, so that line feed is not
  // counted as padding.
  const std::string padding = packet.substr(close + 13, packet.size() - trailer.size() - close - 13);
  EXPECT_EQ(std::count(padding.begin(), padding.end(), ' '), 2048);
  EXPECT_EQ(std::count(padding.begin(), padding.end(), '\n'), 25);
  // Together with the two counts this proves that the padding holds nothing but spaces and line
  // feeds.
  EXPECT_EQ(padding.size(), 2048u + 25u);
  EXPECT_EQ(padding.substr(padding.size() - 2), " \n");
}

TEST_F(ArchiveMarkingTest, DocumentWithoutIdGetsOneAndADatedInformationFirst) {
  writer_->AddPage(612, 792);
  PdfDictionary* trailer = writer_->Doc()->GetTrailer();
  // The starting condition of this test: with an identifier already present, the marking would
  // leave the dates alone.
  ASSERT_EQ(trailer->GetRaw("/ID"), nullptr);
  PdfDoc_MarkPdfA1b(writer_->Doc());
  EXPECT_NE(trailer->GetRaw("/ID"), nullptr);
  PdfDictionary* info = trailer->GetDict("/Info");
  ASSERT_NE(info, nullptr);
  int32_t length = 0;
  const auto* date = reinterpret_cast<const char*>(info->GetString("/CreationDate", &length));
  ASSERT_NE(date, nullptr);
  // Copied with its length while the document is still open, since the pointer belongs to the
  // information dictionary.
  const std::string created(date, static_cast<size_t>(length));
  const std::string packet = Packet(Finish());
  // The date is set while the test runs and cannot be written down here, so the stored value is
  // converted and then looked for in the packet.
  EXPECT_NE(packet.find("<xmp:CreateDate>" + PdfXmp_Date(created) + "</xmp:CreateDate>"), std::string::npos) << created;
}

TEST_F(ArchiveMarkingTest, TaggedMarkingKeepsAStructureTreeTheWriterBuilt) {
  writer_->AddPage(612, 792);
  PdfDictionary* catalog = writer_->Doc()->GetCatalog();
  PdfDictionary* root = PdfDictionary::New(writer_->Doc());
  root->PutName("/Type", "/StructTreeRoot");
  // The 7 serves as a marker: if the marking put a new structure tree in place of this one, the
  // number would be gone from the finished file.
  root->PutInt("/ParentTreeNextKey", 7);
  catalog->Put("/StructTreeRoot", root);
  PdfDoc_MarkPdfA1a(writer_->Doc());
  Finish();
  EXPECT_EQ(pdftest::Pikepdf(path_, "r = pdf.Root\nsys.stdout.write(str(bool(r.MarkInfo.Marked)) + ' ' + "
                                    "str(r.StructTreeRoot.ParentTreeNextKey))"),
            "True 7");
}

TEST(XmpDate, FromPdfDates) {
  // Missing parts fall back to month and day 01 and time 00:00:00, and a missing zone is left out
  // rather than assumed. The D: prefix is optional. Even an empty text gives a full date, with the
  // year 0000.
  const struct {
    const char* pdf;
    const char* xmp;
  } kCases[] = {
      {"D:20240305141516+01'00'", "2024-03-05T14:15:16+01:00"},
      {"D:20241231235959-05'30'", "2024-12-31T23:59:59-05:00"},
      {"D:20240305141516Z", "2024-03-05T14:15:16Z"},
      {"D:20240305141516", "2024-03-05T14:15:16"},
      {"D:2024", "2024-01-01T00:00:00"},
      {"20240305", "2024-03-05T00:00:00"},
      {"", "0000-01-01T00:00:00"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PdfXmp_Date(c.pdf), c.xmp) << c.pdf;
}

using XmpText = testsupport::EngineFixture;  // the PDFDocEncoding table is the engine's

TEST_F(XmpText, DecodesAndEscapes) {
  // FE FF marks big-endian UTF-16. 03A9 becomes CE A9, the ampersand is escaped, and the pair D83D
  // DE00 joins to U+1F600, four bytes in UTF-8. The final 0001 disappears, as XML 1.0 does not
  // allow that control character.
  const uint8_t utf16[] = {0xFE, 0xFF, 0x03, 0xA9, 0x00, '&', 0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x01};
  EXPECT_EQ(PdfXmp_Text(utf16, sizeof utf16), "\xCE\xA9&amp;\xF0\x9F\x98\x80");
  // Without the FE FF mark each byte is looked up in PDFDocEncoding: 0x84 is U+2014, written E2 80
  // 94, and 0xE9 becomes C3 A9. The bell is dropped like the control character above.
  const uint8_t pdfDoc[] = {'a', '<', 0x84, 0xE9, 0x07};  // PDFDocEncoding's em dash, e acute, a bell
  EXPECT_EQ(PdfXmp_Text(pdfDoc, sizeof pdfDoc), "a&lt;\xE2\x80\x94\xC3\xA9");
}

}  // namespace
