// A device sink that writes every call it gets as a line of text ("SetLineWidth 0.5",
// "StrokePath 2 subpaths") and answers queries from a table the test fills. It keeps a copy of
// the last path it was asked to stroke or fill.
#pragma once

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/gfx/pth.h"

namespace testsupport {

class RecordingSink : public pdfengine::GfxSink {
  GCO_CLASS(RecordingSink)

 public:
  using Pth = pdfengine::Pth;

  static std::string Number(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  }
  static int Subpaths(const Pth* path) {
    int n = 0;
    for (int32_t i = 0; i < path->GetCount(); ++i) n += path->At(i).kind == pdfengine::kPthMove;
    return n;
  }

  // A sink that can do everything: every capability answers 1, the thinnest line is 1, any
  // number of dashes, any clip.
  void AnswerEverything() {
    for (int code : {7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 25}) answers[code] = 1;
    answers[pdfengine::kQueryMaxDash] = 15;
    answers[pdfengine::kQueryClipShapes] = 2;
  }

  std::map<int, int> answers;
  std::vector<std::string> calls;
  Pth* lastPath = nullptr;
  std::vector<pdfengine::RectRecord> boxes;  // of every path stroked or filled

  int Query(int code, void*) override {
    auto found = answers.find(code);
    return found == answers.end() ? 0 : found->second;
  }
  void SetLineWidth(double width) override { calls.push_back("SetLineWidth " + Number(width)); }
  void SetLineCap(int cap) override { calls.push_back("SetLineCap " + std::to_string(cap)); }
  void SetLineJoin(int join) override { calls.push_back("SetLineJoin " + std::to_string(join)); }
  void SetDash(int count, const double* lengths, double phase) override {
    std::string call = "SetDash " + std::to_string(count);
    for (int i = 0; i < count; ++i) call += " " + Number(lengths[i]);
    calls.push_back(call + " phase " + Number(phase));
  }
  void SetFillRule(int evenOdd) override { calls.push_back("SetFillRule " + std::to_string(evenOdd)); }
  void SetFillColor(pdfengine::Clr*) override { calls.push_back("SetFillColor"); }
  void SetStrokeColor(pdfengine::Clr*) override { calls.push_back("SetStrokeColor"); }
  void SetFont(pdfengine::Fnt*) override { calls.push_back("SetFont"); }
  void SetFontMatrix(const pdfengine::Matrix*) override { calls.push_back("SetFontMatrix"); }
  int StrokePath(const Pth* path) override { return Keep("StrokePath", path); }
  int FillPath(const Pth* path) override { return Keep("FillPath", path); }
  void SetClip(Pth* const*, const int32_t*, int count) override { calls.push_back("SetClip " + std::to_string(count)); }
  void SetSoftMask(pdfengine::Generic* mask) override { calls.push_back(mask ? "SetSoftMask" : "SetSoftMask none"); }
  int BeginGroup(const pdfengine::RectRecord* box, int, int flags) override {
    calls.push_back("BeginGroup " + Number(box->x0) + " " + Number(box->y0) + " " + Number(box->x1) + " " +
                    Number(box->y1) + " flags " + std::to_string(flags));
    return 1;
  }
  void EndGroup() override { calls.push_back("EndGroup"); }

  // The calls that start with the prefix.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    }
    return out;
  }

 protected:
  ~RecordingSink() override { pdfengine::gco_Release(lastPath); }

 private:
  int Keep(const char* name, const Pth* path) {
    pdfengine::gco_Release(lastPath);
    lastPath = static_cast<Pth*>(path->Clone());
    pdfengine::RectRecord box{};
    if (path->GetCount() > 0) path->GetBBox(&box);
    boxes.push_back(box);
    calls.push_back(std::string(name) + " " + std::to_string(Subpaths(path)) + " subpaths");
    return 1;
  }
};

inline constinit pdfengine::ClassRecord RecordingSink::gClass =
    pdfengine::gco_MakeClass<RecordingSink>("RecordingSink", &pdfengine::GfxSink::gClass);

}  // namespace testsupport
