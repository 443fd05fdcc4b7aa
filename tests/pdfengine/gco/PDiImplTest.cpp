/*
 * Checks that the base drawing interface turns compound operators into calls to simpler virtual
 * ones, so that a subclass has to handle just the simple set. A small subclass notes the calls it
 * receives, and their order is what the first test compares. The second test checks the shared
 * recording double, whose text output has one line per operator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gco/pdiimpl.h"
#include "support/pdfengine/EngineFixture.h"
#include "support/pdfengine/RecordingPDi.h"

namespace pdfengine {
namespace {

// Handles only the path construction operators, text moves and the leading.
class PathOnly : public PDiImpl {
  GCO_CLASS(PathOnly)

 public:
  void MoveTo(const double p[2]) override { Note("m", p, 2); }
  void LineTo(const double p[2]) override { Note("l", p, 2); }
  void ClosePath() override { calls.push_back("h"); }
  void Stroke() override { calls.push_back("S"); }
  void Fill(int evenOdd) override { calls.push_back(evenOdd ? "f*" : "f"); }
  void SetLeading(double leading) override { Note("TL", &leading, 1); }
  void TextMove(const double t[2]) override { Note("Td", t, 2); }
  void NextLine() override { calls.push_back("T*"); }
  // The bytes come with a length and need not end in a zero, so the string is built from both.
  void ShowText(const unsigned char* bytes, int length) override {
    calls.push_back("Tj " + std::string(reinterpret_cast<const char*>(bytes), length));
  }
  void SetWordSpacing(double spacing) override { Note("Tw", &spacing, 1); }
  void SetCharSpacing(double spacing) override { Note("Tc", &spacing, 1); }
  // Notes the count, whether a name came along and the stroke flag, but not the colour values.
  void SetColorN(int count, const double*, const char* name, PdfItem*, int stroke) override {
    calls.push_back("scn " + std::to_string(count) + (name ? " named" : "") + (stroke ? " stroke" : ""));
  }

  std::vector<std::string> calls;

 private:
  void Note(const char* op, const double* values, int n) {
    std::string call = op;
    for (int i = 0; i < n; ++i) call += " " + testsupport::RecordingPDi::Number(values[i]);
    calls.push_back(call);
  }
};

GCO_DEFINE_CLASS(PathOnly, PDiImpl);

using PDiImplTest = testsupport::EngineFixture;

TEST_F(PDiImplTest, CompoundOperatorsGoThroughSimplerOnes) {
  PathOnly* pdi = gco_New<PathOnly>();
  const double rect[4] = {10, 20, 30, 40};
  // The four numbers are x, y, width and height. The corners are therefore (10, 20), (40, 20),
  // (40, 60) and (10, 60), followed by a close.
  pdi->Rectangle(rect);
  pdi->CloseStroke();
  // Closes, fills and then strokes. The 1 asks for the even-odd rule, hence "f*".
  pdi->CloseFillStroke(1);
  const double move[2] = {5, -14};
  // The leading is the vertical move with its sign turned, 14 for -14, and is set before the move
  // itself.
  pdi->TextMoveLeading(move);
  const unsigned char text[] = "Hi";
  const double spacing[2] = {2, 0.5};
  // Word spacing comes first in the pair, then character spacing. Both are set before the line
  // advances and the text is shown.
  pdi->SpacingShowText(text, 2, spacing);
  const double gray[1] = {0.5};
  pdi->SetColor(1, gray, 1);
  EXPECT_EQ(pdi->calls, (std::vector<std::string>{"m 10 20", "l 40 20", "l 40 60", "l 10 60", "h", "h", "S", "h",
                                                  "f*", "S", "TL 14", "Td 5 -14", "Tw 2", "Tc 0.5", "T*", "Tj Hi",
                                                  "scn 1 stroke"}));
  // PathOnly overrides none of these three, so the answers are the defaults. BeginOptional hands
  // back its second argument.
  EXPECT_EQ(pdi->BeginOptional("Layer", 7, nullptr), 7);
  EXPECT_EQ(pdi->SetCharWidth(rect), 1);
  EXPECT_EQ(pdi->BeginGroup(rect, 3, 1), 0);
  pdi->Release();
  EXPECT_EQ(FatalOf([] { Generic::New(PDi::Class()); }), "assert: !(c->fgClassFlags & kClassAbstract)");
}

TEST_F(PDiImplTest, TheRecordingDoubleWritesEveryCall) {
  auto* pdi = gco_New<testsupport::RecordingPDi>();
  const double rect[4] = {0, 0, 72, 36.5};
  pdi->Save();
  pdi->SetGray(0.25, 0);
  // The double records the rectangle as a single "re", where PathOnly above got moves and lines.
  pdi->Rectangle(rect);
  pdi->Fill(0);
  pdi->BeginGroup(rect, 3, 1);
  pdi->Restore();
  EXPECT_EQ(pdi->Text(), "q\n0.25 g\n0 0 72 36.5 re\nf\nBeginGroup 0 0 72 36.5 3 1\nQ\n");
  pdi->Release();
}

}  // namespace
}  // namespace pdfengine
