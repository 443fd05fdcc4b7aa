// The rights object over scripted documents: what a secured document and the host permit, the
// fully-permitted test, the expiry and the rights text with its padded labels.
#include <gtest/gtest.h>

#include <string>

#include "ui/shell/CKestrolinInfo.h"

namespace OXU {
namespace {

// The program's own string table holds the control's English texts.
class ScriptedDocuments final : public IDocumentRightsOwner {
 public:
  // The ten answers are the whole contract between the rights object and its host. The fields
  // below stay open to change while a CKestrolinInfo points at this object, so each later question
  // sees the new values.
  bool HasTriadManager() override { return true; }
  // A right made of several bits counts as granted only when every one of them is set.
  bool IsRightGranted(uint32_t bit) override { return (rights & bit) == bit; }
  bool HasActiveDocument() override { return true; }
  bool IsDisplayListFile() override { return secured; }
  bool HasDocumentBanners() override { return banners; }
  bool HasDocumentSecurityMarks() override { return false; }
  int64_t GetDocumentExpiryTime() override { return expiry; }
  DLString FormatDateTime(int64_t) override { return DLString(u"the day"); }
  HINSTANCE GetResourceModule() override { return nullptr; }

  uint32_t rights = 0x33BF;  // everything but the expiry and the password
  bool secured = true;
  bool banners = false;
  // -1 stands for no known date, and the rights object hands the same value back.
  int64_t expiry = -1;
};

TEST(RightsInfo, FullyPermitted) {
  ScriptedDocuments documents;
  CKestrolinInfo rights(&documents);
  EXPECT_TRUE(rights.IsFullyPermitted());
  // The rights bits stay as they were here: banners alone are enough to refuse both answers.
  documents.banners = true;
  EXPECT_FALSE(rights.IsFullyPermitted());
  EXPECT_FALSE(rights.IsRepublishingAllowed());
  documents.banners = false;
  // The host's own limits lie over the document's rights, so one cleared flag refuses a right that
  // the bits still grant.
  rights.Local().markupEdit = false;
  EXPECT_FALSE(rights.IsFullyPermitted());
  EXPECT_FALSE(rights.IsPermitted(DocumentRight::MarkupEdit));
  documents.secured = false;
  EXPECT_TRUE(rights.IsFullyPermitted()) << "whatever the host restricted";
  // Without this reset the refused markup edit would still be in force and would hide the effect
  // of the password bit.
  rights.ResetLocalRights();
  documents.secured = true;
  documents.rights |= kSCFRightOpenPassword;
  EXPECT_TRUE(rights.IsPasswordProtected());
  EXPECT_FALSE(rights.IsFullyPermitted());

  CKestrolinInfo ownerless(nullptr);
  EXPECT_FALSE(ownerless.IsPermitted(DocumentRight::Printing));
  // The text starts filled, so a length of 0 shows that the call empties it even without an owner.
  DLString text(u"kept");
  ownerless.BuildRightsText(text);
  EXPECT_EQ(text.GetLength(), 0);
}

TEST(RightsInfo, ExpiryIsNeverWithoutADate) {
  ScriptedDocuments documents;
  CKestrolinInfo rights(&documents);
  EXPECT_EQ(rights.GetExpiryDate(), -1);
  documents.rights |= kSCFRightExpires;
  EXPECT_TRUE(rights.IsDateExpiring());
  EXPECT_EQ(rights.GetExpiryDate(), -1);  // expiring, but the date is unknown
  DLString text;
  rights.BuildRightsText(text);
  const std::u16string lines(text.GetData(), text.GetLength());
  // The padding depends on the label: 12 characters and 22 spaces here, 8 and 30 for Printing. The
  // line breaks at both ends tie the match to a whole line.
  EXPECT_NE(lines.find(u"\r\nFile Expires" + std::u16string(22, u' ') + u"\t\tNever\r\n"), std::u16string::npos);
  EXPECT_NE(lines.find(u"\r\nPrinting" + std::u16string(30, u' ') + u"\t\tYes\r\n"), std::u16string::npos);
  documents.expiry = 86400;
  EXPECT_EQ(rights.GetExpiryDate(), 86400);
  const DLString date = rights.GetExpiryText();
  EXPECT_EQ(std::u16string(date.GetData(), date.GetLength()), u"the day");
  // The expiry bit and the date are still set; an unsecured document alone makes the text empty.
  documents.secured = false;
  EXPECT_EQ(rights.GetExpiryText().GetLength(), 0);
}

}  // namespace
}  // namespace OXU
