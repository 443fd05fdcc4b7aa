// XObject handles: attached to their stream, which owns them; a new handle replaces the old.
#include <gtest/gtest.h>

#include "pdfengine/pdfdoc/pdfxobject.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

class XObjectTest : public testsupport::EngineFixture {};

TEST_F(XObjectTest, TheStreamOwnsItsHandle) {
  PdfStream* stream = PdfStream::New(nullptr);
  PdfXObject* image = PdfXObject::New(PdfImageXObject::Class(), stream);
  EXPECT_EQ(stream->GetAttached(), image);
  EXPECT_EQ(image->GetStream(), stream);
  EXPECT_NE(image->AsImage(), nullptr);
  EXPECT_EQ(image->AsForm(), nullptr);
  PdfXObject* form = PdfXObject::New(PdfFormXObject::Class(), stream);
  EXPECT_EQ(stream->GetAttached(), form);
  EXPECT_NE(form->AsForm(), nullptr);
  stream->Release();  // the fixture checks that both handles are gone with it
}

}  // namespace
