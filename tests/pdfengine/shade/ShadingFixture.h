// A shading drawn for a test: the shading dictionary is object 3 of a small PDF file, read by
// the PDF shading spec and drawn through PdfGrad onto a recording drawing interface, whose text
// the test reads (one line a call: "0 0 m", "1 0 0 sc", "f").
#pragma once

#include <map>
#include <string>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/PdfFiles.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/shade/pdfgrad.h"
#include "pdfengine/shade/shader.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "support/pdfengine/RecordingPDi.h"

namespace shadetest {

// A stream object of the given dictionary entries and data.
inline std::string Stream(const std::string& dict, const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n" + data + "\nendstream";
}

inline std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

class ShadingFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    pdi_ = pdfengine::gco_New<testsupport::RecordingPDi>();
  }
  void TearDown() override {
    Reset();
    pdi_->Release();
    pdfengine::gco_Release(doc_);
    EngineFixture::TearDown();
  }
  void Reset() {
    pdfengine::gco_Release(grad_);
    pdfengine::gco_Release(shader_);
    pdfengine::gco_Release(spec_);
    grad_ = nullptr;
    shader_ = nullptr;
    spec_ = nullptr;
  }
  // The spec of the shading (object 3; further objects as given), bound to the recording
  // interface; null when the dictionary is refused.
  pdfengine::PdfShaderSpec* Spec(const std::string& shading, const std::map<int, std::string>& more = {}) {
    Reset();
    pdftest::PdfFile file;
    pdftest::AddPages(file, "<< /Type /Pages /Kids [] /Count 0 >>");
    file.objects[3] = shading;
    for (const auto& [n, body] : more) file.objects[n] = body;
    pdfengine::gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, file.Build());
    spec_ = pdfengine::PdfShaderSpec::New(doc_->Get(3)->AsDictionary());
    if (spec_) spec_->SetDrawingContext(pdi_);
    return spec_;
  }
  // Draws the shading over the clip (the bounding box when null) and answers what was recorded.
  std::string Draw(const std::string& shading, const double* clip, const std::map<int, std::string>& more = {}) {
    if (!Spec(shading, more)) return "refused";
    spec_->ResetClip();
    if (clip) spec_->SetClip(clip);
    shader_ = pdfengine::Shader::New(spec_);
    grad_ = pdfengine::PdfGrad::New(pdfengine::PdfGrad::Class(), spec_);
    shader_->Attach(grad_);
    pdi_->Clear();
    double area[4];
    if (spec_->GetClip(area) == pdfengine::kClipSet) shader_->Shade(area);
    return pdi_->Text();
  }
  static int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = 0; (at = text.find("\n" + line + "\n", at)) != std::string::npos; ++at) ++n;
    return n + (text.rfind(line + "\n", 0) == 0 ? 1 : 0);
  }

  testsupport::ScratchFolder folder_;
  pdfengine::PdfDoc* doc_ = nullptr;
  testsupport::RecordingPDi* pdi_ = nullptr;
  pdfengine::PdfShaderSpec* spec_ = nullptr;
  pdfengine::Shader* shader_ = nullptr;
  pdfengine::PdfGrad* grad_ = nullptr;
};

}  // namespace shadetest
