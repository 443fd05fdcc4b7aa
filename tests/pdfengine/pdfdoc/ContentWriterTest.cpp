// The content writer: each drawing operation becomes exactly the operator line of content text,
// with the engine's number format and string escapes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

// Drives one PDiOut over an in-memory FFsBuf and compares the text that lands in the buffer byte
// for byte. SetUp makes the pair anew for each test, the tests call the writer's operations, and
// Written hands back only what was added since it was last asked, so several checks can follow
// each other on one writer. The buffer is not cleared in between; seen_ marks how much of it has
// been compared. The last test also follows the matrix that the writer keeps between calls.
class ContentWriterTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    out_ = FFsBuf::NewOwnedWriter();
    writer_ = PDiOut::New(out_);
  }
  // Undoes SetUp backwards: the writer was made on out_, so it goes first, and the base fixture
  // closes down after both.
  void TearDown() override {
    writer_->Release();
    out_->Release();
    EngineFixture::TearDown();
  }
  // What the operations wrote since the last call.
  std::string Written() {
    int32_t length = 0;
    const uint8_t* bytes = out_->GetBuffer(&length, nullptr);
    // Built from the length rather than as a C string, since the content text may hold zero bytes,
    // as the escape test shows.
    std::string all(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    std::string fresh = all.substr(seen_);
    seen_ = all.size();
    return fresh;
  }
  FFsBuf* out_ = nullptr;
  PDiOut* writer_ = nullptr;
  size_t seen_ = 0;
};

TEST_F(ContentWriterTest, EachOperationWritesItsLine) {
  const double rgb[3] = {1, 0.5, 0.25};
  const double cmyk[4] = {0, 0.1, 0.2, 1};
  // Matrices keep four decimals: 100.00004 becomes 100, while -0.00004 rounds to zero but keeps
  // its sign and is written as -0.
  const double shift[6] = {1, 0, 0, 1, 100.00004, -0.00004};
  // A value this large takes another number form, with six decimals although it is whole:
  // 2000000000.000000.
  const double huge[6] = {2000000000, 0, 0, 1, 0, 0};
  const double rounding[6] = {0.00004, 0.0006, 12.34567, 2.25, 0.5, -0.00001};
  // Points keep three decimals where matrices keep four, so 0.0006 comes out as 0.001 here and
  // 12.34567 as 12.346.
  const double point[2] = {0.0006, 12.34567};
  const double curve[6] = {1, 2, 3, 4, 5, 6};
  const double dash[2] = {3, 2};
  // C++ has no array of length zero, so one element stands behind the dash count of 0.
  const double empty[1] = {0};
  const double components[2] = {0.5, 1};
  const unsigned char hello[] = "Hello";
  const unsigned char a[] = "A";
  const unsigned char b[] = "B";
  // An entry is either text with its length or, with null text, a number: the middle one becomes
  // the bare -250 between (A) and (B).
  const PDiTextItem items[3] = {{a, 1, 0}, {nullptr, 0, -250}, {b, 1, 0}};
  const double spacing[2] = {1.5, 0.25};
  const struct {
    const char* expected;
    // The calls capture the arrays above by reference, which holds because they run before this
    // function returns. Two rows pass values outside the known kinds: curve kind 3 writes nothing,
    // and rendering intent 7 falls back to /Perceptual.
    std::function<void(PDiOut*)> call;
  } kCases[] = {
      {"1 0.5 0.25 RG\n", [&](PDiOut* w) { w->SetRGB(rgb, 1); }},
      {"1 0.5 0.25 rg\n", [&](PDiOut* w) { w->SetRGB(rgb, 0); }},
      {"0 0.1 0.2 1 K\n", [&](PDiOut* w) { w->SetCMYK(cmyk, 1); }},
      {"0.5 g\n", [&](PDiOut* w) { w->SetGray(0.5, 0); }},
      {"1 0 0 1 100 -0 cm\n", [&](PDiOut* w) { w->Concat(shift); }},
      {"2000000000.000000 0 0 1 0 0 cm\n", [&](PDiOut* w) { w->Concat(huge); }},
      {"0 0.0006 12.3457 2.25 0.5 -0 cm\n", [&](PDiOut* w) { w->Concat(rounding); }},
      {"0.001 12.346 m\n", [&](PDiOut* w) { w->MoveTo(point); }},
      {"1 2 3 4 5 6 c\n", [&](PDiOut* w) { w->CurveTo(curve, 0); }},
      {"1 2 3 4 v\n", [&](PDiOut* w) { w->CurveTo(curve, 1); }},
      {"1 2 3 4 y\n", [&](PDiOut* w) { w->CurveTo(curve, 2); }},
      {"", [&](PDiOut* w) { w->CurveTo(curve, 3); }},
      {"[3 2 ]0 d\n", [&](PDiOut* w) { w->SetDash(2, dash, 0); }},
      {"[]0 d\n", [&](PDiOut* w) { w->SetDash(0, empty, 0); }},
      {"2 J\n1 j\n", [&](PDiOut* w) { w->SetLineCap(2); w->SetLineJoin(1); }},
      {"/GS1 gs\n", [&](PDiOut* w) { EXPECT_EQ(w->SetExtGState("/GS1", nullptr), 1); }},
      {"/CS0 cs\n0.5 1 sc\n", [&](PDiOut* w) { w->SetColorSpace("/CS0", nullptr, 0); w->SetColor(2, components, 0); }},
      {"SC\n", [&](PDiOut* w) { w->SetColor(0, nullptr, 1); }},
      {"0.5 1 /P1 SCN\n", [&](PDiOut* w) { w->SetColorN(2, components, "/P1", nullptr, 1); }},
      {"/Perceptual ri\n", [&](PDiOut* w) { w->SetRenderingIntent(7); }},
      {"/Saturation ri\n", [&](PDiOut* w) { w->SetRenderingIntent(2); }},
      {"f*\nB\nb*\nW\nn\nh\nS\ns\n", [&](PDiOut* w) {
         // 1 picks the even-odd operator with the star and 0 the nonzero winding one: Fill(1) is
         // f*, Clip(0) is W.
         w->Fill(1); w->FillStroke(0); w->CloseFillStroke(1); w->Clip(0);
         w->EndPath(); w->ClosePath(); w->Stroke(); w->CloseStroke();
       }},
      {"(Hello)Tj\n", [&](PDiOut* w) { w->ShowText(hello, 5); }},
      {"[(A)-250 (B)]TJ\n", [&](PDiOut* w) { EXPECT_EQ(w->ShowTextArray(items, 3), 1); }},
      {"1.5 0.25 (A)\"\n(B)'\n", [&](PDiOut* w) { w->SpacingShowText(a, 1, spacing); w->NextLineShowText(b, 1); }},
      {"/F1 12 Tf\nBT\nET\nT*\n", [&](PDiOut* w) { w->SetFont("/F1", nullptr, 12); w->TextObject(0); w->TextObject(1); w->NextLine(); }},
      {"/Figure BMC\nEMC\n", [&](PDiOut* w) { w->BeginMarked(nullptr, "Figure", nullptr); w->EndMarked(); }},
      {"Figure MP\n", [&](PDiOut* w) { w->MarkPoint(nullptr, "Figure", nullptr); }},
      {"BX\nEX\n", [&](PDiOut* w) { w->Compatibility(0); w->Compatibility(1); }},
      {"/Im1 Do\n/Fm1 Do\n/Sh1 sh\n", [&](PDiOut* w) {
         EXPECT_EQ(w->DoImage("/Im1", nullptr), 1); EXPECT_EQ(w->DoForm("/Fm1", nullptr), 1);
         EXPECT_EQ(w->DoShading("/Sh1", nullptr), 1);
       }},
      {"% /Image\n", [&](PDiOut* w) { w->DrawImage(nullptr); }},
      {"", [&](PDiOut* w) {
         // None of these calls adds to the content text, yet their results differ: BeginOptional
         // reports 1 and BeginGroup 0.
         w->SetAlpha(0.5, 0, 0); w->SetBlendMode(1); w->SetOverprint(1, 1, 1);
         EXPECT_EQ(w->BeginOptional("/OC1", 1, nullptr), 1); EXPECT_EQ(w->BeginGroup(nullptr, 3, 0), 0);
       }},
  };
  // All rows share one writer. Written moves seen_ past a row's text even when the comparison
  // fails, so one bad row does not upset the next.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    c.call(writer_);
    EXPECT_EQ(Written(), c.expected);
  }
}

TEST_F(ContentWriterTest, FilledPageIsFourLines) {
  const double page[4] = {0, 0, 612, 792};
  writer_->Save();
  writer_->Rectangle(page);
  writer_->Fill(0);
  writer_->Restore();
  EXPECT_EQ(Written(), "q\n0 0 612 792 re\nf\nQ\n");
}

TEST_F(ContentWriterTest, StringsEscapeDelimitersAndControlBytes) {
  // There is no closing zero, so sizeof is the exact length, 12. Parentheses and the backslash
  // gain a backslash, the five control characters become two-character escapes, and the bytes 0
  // and 0x80 pass through raw.
  const unsigned char text[] = {'(', 'a', '\\', 'b', ')', '\n', 0, '\t', '\r', '\b', '\f', 0x80};
  writer_->ShowText(text, sizeof text);
  EXPECT_EQ(Written(), std::string("(\\(a\\\\b\\)\\n") + '\0' + "\\t\\r\\b\\f\x80)Tj\n");
}

// The cm operator can only multiply onto the matrix in force, so SetMatrix writes the inverse of
// the kept one first and then the new one. For 2 0 0 2 10 10 the inverse is 0.5 0 0 0.5 -5 -5, the
// shift being -10 times 0.5.
TEST_F(ContentWriterTest, SetMatrixUndoesTheKeptMatrix) {
  double m[6];
  writer_->GetMatrix(m);
  EXPECT_EQ(std::vector<double>(m, m + 6), (std::vector<double>{1, 0, 0, 1, 0, 0}));
  const double doubled[6] = {2, 0, 0, 2, 10, 10};
  writer_->SetMatrix(doubled);
  EXPECT_EQ(Written(), "1 0 0 1 0 0 cm\n2 0 0 2 10 10 cm\n");
  writer_->GetMatrix(m);
  EXPECT_EQ(std::vector<double>(m, m + 6), std::vector<double>(doubled, doubled + 6));
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  writer_->SetMatrix(identity);
  EXPECT_EQ(Written(), "0.5 0 0 0.5 -5 -5 cm\n1 0 0 1 0 0 cm\n");
  // Setting a singular matrix succeeds because only the old one is inverted; the error comes with
  // the next SetMatrix, which finds a determinant of 0.
  const double singular[6] = {0, 0, 0, 0, 0, 0};
  writer_->SetMatrix(singular);
  EXPECT_EQ(Written(), "1 0 0 1 0 0 cm\n0 0 0 0 0 0 cm\n");
  EXPECT_NE(Raised([&] { writer_->SetMatrix(identity); }), "");
  EXPECT_EQ(Written(), "") << "nothing is written when the kept matrix cannot be undone";
}

}  // namespace
