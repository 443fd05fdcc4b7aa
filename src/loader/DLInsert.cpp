#include "loader/DLInsert.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "generator/ModuleFolders.h"
#include "loader/LoaderRecordCodes.h"
#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/profile_strings.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kHostSettingsVersion = 12;
constexpr int kNewerMetafileVersion = 2;
constexpr int kNewerHyperlinkVersion = 7;
constexpr int kAlphaStateVersion = 18;
constexpr int kAlphaCode = 0x202D;
constexpr int kSettingBufferSize = 2048;
constexpr int kSettingAnnouncedLength = 2040;
constexpr int kProfileValueLength = 260;
constexpr const char16_t* kSettingsFile = u"zordrv.ini";
constexpr float kHundredthsOfMillimetrePerInch = 2540.0f;

DLString InFolder(const std::filesystem::path& folder, const char16_t* name) {
  return DLString(kernel::FromUtf8((folder / kernel::ToUtf8(name)).string()).c_str());
}

// The settings file in the current directory, else beside the program.
DLString SettingsFile() {
  std::error_code error;
  const DLString here = InFolder(std::filesystem::current_path(error), kSettingsFile);
  if (!error && GetFileAttributesW(here.GetData()) == FILE_ATTRIBUTE_NORMAL) return here;
  char16_t program[1024] = {};
  GetModuleFileNameW(nullptr, program, 1024);
  return InFolder(std::filesystem::path(kernel::NativePath(program)).parent_path(), kSettingsFile);
}

bool ReadProfile(const DLString& file, const char16_t* section, const char16_t* key, DLString& value) {
  std::array<char16_t, kProfileValueLength> buffer{};
  GetPrivateProfileStringW(section, key, u"", buffer.data(), kProfileValueLength, file.GetData());
  value = buffer.data();
  return value.GetLength() > 0;
}

}  // namespace

int DLInsert::GetHostVersion() {
  if (hostVersion_ == 0) hostVersion_ = Send(InsertCode::kHostFlags, nullptr);
  return hostVersion_;
}

bool DLInsert::GetSetting(const char16_t* section, const char16_t* key, DLString& value) {
  if (callback_ && callback_->IsBound() && GetHostVersion() > kHostSettingsVersion) {
    std::array<char16_t, kSettingBufferSize> buffer{};
    DLSettingRequest request{section, key, buffer.data(), kSettingAnnouncedLength};
    if (Send(InsertCode::kSetting, &request) <= 0) return false;
    value = buffer.data();
    return true;
  }
  return ReadProfile(SettingsFile(), section, key, value);
}

void DLInsert::ResetForPage() {
  current_ = DefaultGraphicState();
  sent_ = current_;
  sentFlags_.assign(current_.size(), false);
}

void DLInsert::BeginPage(float width, float height) {
  scale_ = 1.0f / kHundredthsOfMillimetrePerInch;
  LoaderPageHeader header{nullptr, scale_, u"inches", 0, {255, 255, 255}, {0, 0, 0}, {0, 0, 1, 1, 1, 0, 0, 0},
                          {0, 0, width, height}};
  header.extents = header.extentValues;
  Send(TypeCode::kHeader, &header);
}

void DLInsert::FlushState() {
  if (sentFlags_.size() != current_.size()) ResetForPage();
  const bool alpha = GetHostVersion() > kAlphaStateVersion;
  for (size_t i = 0; i < current_.size(); ++i) {
    GraphicStateValue& value = current_[i];
    if (value.code == kAlphaCode && !alpha) continue;
    if (sentFlags_[i] && sent_[i] == value) continue;
    if (value.unset) {
      value.unset = false;
      value.integer = -1;
    }
    Send(value.code, value.Record());
    sent_[i] = value;
    sentFlags_[i] = true;
  }
}

void DLInsert::InsertMetafile(const DLString& path, float rotation, const MetafileFrame& frame) {
  FlushState();
  if (GetHostVersion() >= kNewerMetafileVersion) {
    DLCompactReferenceRecord record{path.GetData(), rotation, frame.left, frame.top, frame.right, frame.bottom, 0};
    Send(InsertCode::kCompactReference, &record);
    return;
  }
  DLExternalReferenceRecord record{path.GetData(), rotation,
                                   DLReferenceRect{1, 0, 0, frame.left, frame.right, frame.top, frame.bottom}, 0};
  Send(InsertCode::kExternalReference, &record);
}

void DLInsert::SendLoaderMessage(const DLString& text) {
  const char16_t* record = text.GetData();
  Send(TypeCode::kLoaderComment, &record);
}

void DLInsert::SendWarning(int code, const DLString& text) {
  DLMessageRecord record{code, text.GetData()};
  Send(InsertCode::kMessage, &record);
}

void DLInsert::AddHyperlink(const DLLinkAreaRecord& link) {
  DLLinkAreaRecord record = link;
  if (GetHostVersion() > kNewerHyperlinkVersion) {
    record.page = 0;
    Send(InsertCode::kSourceLinkArea, &record);
  } else {
    Send(InsertCode::kLinkArea, &record);
  }
}

int DLInsert::AddBookmark(const DLBookmarkRecord& bookmark) {
  DLBookmarkRecord record = bookmark;
  return Send(InsertCode::kBookmark, &record);
}

}  // namespace OXU
