// Attribute blocks: a start attribute and the next matching end attribute bracket a run of
// records as one named block with attribute texts. The page keeps one entry per drawn block,
// keyed by the start attribute and the chain of block inserts it was drawn through, with the
// block's highlight colour and measured extents. The extended start attribute adds a kind and
// references into the page's string table; the alternate-text one hands its texts to the
// renderer as alternate text.
#pragma once

#include <vector>

#include "displaylist/elements/ZODElement.h"
#include "displaylist/elements/ZODElementRoles.h"

namespace OXU {

class ZODDrawEndAttrib;

struct DLInsertStartAttrib {
  const char16_t* name;
};

struct DLInsertStartAttribEx {
  const char16_t* name;
  int32_t kind;
};

class ZODDrawStartAttrib : public ZODElement, public ZODAttributeTextRole {
 public:
  ZODDrawStartAttrib();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  // Names equal ignoring case; attribute texts do not count.
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  // Appends itself to the page and opens its block.
  bool AddToPage(ZODPageContext* page) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // Opens the block's rectangle on the extents stack; the end attribute closes it.
  void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix, const ZODElement* block) override;

  // Each attribute text and each referenced string-table entry, one per line.
  DLString GetAttributeText() const override;
  // Takes the block's rectangle off the stack into the enclosing one.
  virtual void PopExtents(std::vector<DLRect>& stack);

  void AddAttribute(const DLString& text) { attributes_.push_back(text); }
  void AddIndex(int32_t index) { indices_.push_back(index); }
  void SetPartner(ZODDrawEndAttrib* partner) { partner_ = partner; }
  const DLString& GetName() const { return name_; }
  const std::vector<DLString>& GetAttributes() const { return attributes_; }
  const std::vector<int32_t>& GetIndices() const { return indices_; }
  int32_t GetKind() const { return kind_; }
  ZODDrawEndAttrib* GetPartner() const { return partner_; }

 protected:
  explicit ZODDrawStartAttrib(uint32_t typeCode);
  // The title and name caption of the dump.
  virtual const char16_t* DumpTitle() const { return u"Start Attribute"; }
  virtual const char16_t* NameCaption() const { return u"Block Name"; }
  // The text handed to the renderer while the block draws (none here).
  virtual void BeginAlternateText(ZODRenderer&) const {}
  // The key of the block as reached through `block` and the inserts enclosing it.
  DLString BlockKey(const ZODElement* block) const;

  DLString name_;
  std::vector<DLString> attributes_;
  std::vector<int32_t> indices_;
  int32_t kind_ = 2;

 private:
  ZODDrawEndAttrib* partner_ = nullptr;  // not owned
  ZODPageContext* page_ = nullptr;       // not owned
  // The depth of the stack with this block's rectangle on top, while it is open; 0 otherwise.
  size_t pendingDepth_ = 0;
};

class ZODDrawStartAttribEx final : public ZODDrawStartAttrib {
 public:
  ZODDrawStartAttribEx();
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  // The kind and the string-table indices follow the plain payload.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

 protected:
  const char16_t* DumpTitle() const override { return u"Start Attribute Ex"; }
};

class ZODDrawStartAttribAltText final : public ZODDrawStartAttrib {
 public:
  ZODDrawStartAttribAltText();

 protected:
  const char16_t* DumpTitle() const override { return u"Start Attribute Alt Text"; }
  const char16_t* NameCaption() const override { return u"Title"; }
  // The attribute texts joined by " : ".
  void BeginAlternateText(ZODRenderer& renderer) const override;
};

class ZODDrawEndAttrib final : public ZODElement {
 public:
  ZODDrawEndAttrib();

  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override { WriteRecordHeader(out); }
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Closes the innermost open start attribute of the page.
  bool AddToPage(ZODPageContext* page) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // Stores the block's extents into its entry, then closes the block's rectangle.
  void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix, const ZODElement* block) override;

  ZODDrawStartAttrib* GetPartner() const { return partner_; }
  void MarkColorOverride() { colorOverride_ = true; }
  // The key under which the block's extents are to be stored.
  void MarkStoreExtents(const DLString& key, ZODPageContext* page);

 private:
  ZODDrawStartAttrib* partner_ = nullptr;  // not owned
  bool colorOverride_ = false;
  bool storeExtents_ = false;
  DLString key_;
  ZODPageContext* page_ = nullptr;  // the start attribute's page; not owned
};

}  // namespace OXU
