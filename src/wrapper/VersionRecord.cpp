/*
 * Keeps the installed version and file name of each component in a small text record and decides
 * from it whether a fetch is due. The constructor loads the record into a map, the setters change
 * the map and mark it, and the destructor writes it back if marked. Names are trimmed and
 * lower-cased on both paths, so lookups do not depend on how a name was written.
 */
#include "wrapper/VersionRecord.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "http/Util.h"
#include "http/WideText.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"

namespace wrapper {

namespace {

constexpr char16_t kRecordName[] = u"version.txt";
// A line longer than this is read in pieces of this length, each a line of its own.
constexpr size_t kLinePiece = 255;
// A record is a few lines per component; what lies beyond this is not read.
constexpr size_t kMostRecordBytes = 1 << 20;

// Runs of separators yield no empty fields, so "1..2" splits into "1" and "2" just as "1.2" does.
std::vector<std::u16string> Fields(const std::u16string& text, const std::u16string& separators) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of(separators, start);
    const size_t stop = end == std::u16string::npos ? text.size() : end;
    if (stop > start) fields.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return fields;
}

// The number at the start of a field; 0 without digits.
long long LeadingNumber(const std::u16string& field) {
  long long value = 0;
  for (char16_t c : field) {
    if (c < u'0' || c > u'9') break;
    // Digits are dropped once the value reaches 10^12, which keeps it below 10^13 and rules out
    // overflow here and in the caller's subtraction.
    if (value < 1000000000000LL) value = value * 10 + (c - u'0');
  }
  return value;
}

std::u16string Key(const std::u16string& name, const char16_t* suffix) {
  return http::ToLower(http::TrimWhiteSpace(name) + suffix);
}

}  // namespace

// Fields compare as numbers, so "1.10" is newer than "1.9". When all shared fields are equal the
// longer one is newer: "1.2" against "1.2.0" gives -1. Text after the digits does not count, so
// "1.2a" equals "1.2b".
int CompareVersions(const std::u16string& a, const std::u16string& b) {
  if (a == b) return 0;
  const std::vector<std::u16string> left = Fields(a, u"."), right = Fields(b, u".");
  for (size_t i = 0;; ++i) {
    if (i >= left.size()) return i < right.size() ? -1 : 0;
    if (i >= right.size()) return 1;
    const long long difference = LeadingNumber(left[i]) - LeadingNumber(right[i]);
    if (difference != 0) return difference < 0 ? -1 : 1;
  }
}

VersionManager::VersionManager(std::u16string folder) : folder_(std::move(folder)) { Load(); }

VersionManager::~VersionManager() {
  if (changed_) Save();
}

std::u16string VersionManager::GetFilePath() const { return folder_ + u"/" + kRecordName; }

// A missing or unreadable record leaves the map empty, which makes NeedsDownload ask for every
// component.
void VersionManager::Load() {
  entries_.clear();
  const std::u16string path = GetFilePath();
  if (!http::Util::FileExists(path)) return;
  std::unique_ptr<FILE, int (*)(FILE*)> file(http::Util::OpenFile(path, u"rb"), &fclose);
  if (!file) return;
  std::string bytes(kMostRecordBytes, '\0');
  bytes.resize(fread(bytes.data(), 1, bytes.size(), file.get()));
  const std::u16string text = kernel::FromUtf8(bytes);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    // A line of 300 characters is parsed as one of 255 and one of 45.
    for (size_t piece = start; piece < end; piece += kLinePiece) {
      const std::u16string line = text.substr(piece, std::min(kLinePiece, end - piece));
      const std::vector<std::u16string> fields = Fields(line, u"=");
      if (fields.empty()) continue;
      const std::u16string key = http::ToLower(http::TrimWhiteSpace(fields[0]));
      const std::u16string value = fields.size() > 1 ? http::TrimWhiteSpace(fields[1]) : std::u16string();
      // emplace keeps the first value when a key appears twice.
      if (!key.empty()) entries_.emplace(key, value);
    }
    start = end + 1;
  }
}

// The mark is cleared only after the commit, so after a failed save the destructor tries again.
bool VersionManager::Save() {
  std::string text;
  for (const auto& [key, value] : entries_) text += kernel::ToUtf8(key) + "=" + kernel::ToUtf8(value) + "\r\n";
  kernel::AtomicFileWriter writer(GetFilePath().c_str(), 0644);
  if (!writer.IsOpen() || !writer.Write(text.data(), text.size()) || !writer.Commit()) return false;
  changed_ = false;
  return true;
}

std::u16string VersionManager::Get(const std::u16string& key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? std::u16string() : found->second;
}

std::u16string VersionManager::GetVersion(const std::u16string& name) const { return Get(Key(name, u"_ver")); }

// The record alone is not enough: a component whose file was deleted counts as absent and is
// fetched again.
bool VersionManager::HasFile(const std::u16string& name) const {
  const std::u16string file = Get(Key(name, u"_filename"));
  return !file.empty() && http::Util::FileExists(folder_ + u"/" + file);
}

void VersionManager::SetVersion(const std::u16string& name, const std::u16string& version) {
  entries_[Key(name, u"_ver")] = http::TrimWhiteSpace(version);
  changed_ = true;
}

void VersionManager::SetFileName(const std::u16string& name, const std::u16string& file) {
  entries_[Key(name, u"_filename")] = file;
  changed_ = true;
}

// An empty version becomes "0.0" for the caller too, before any return. Strict compares text, so
// "1.0" and "1.00" differ and a newer installed version is replaced as well. Otherwise only an
// older one is: installed "1.2" against "1.10" asks for a fetch, "2.0" does not.
bool VersionManager::NeedsDownload(const std::u16string& name, std::u16string& version, bool strict) const {
  const std::u16string installed = GetVersion(name);
  if (version.empty()) version = u"0.0";
  if (!HasFile(name) || installed.empty()) return true;
  if (strict) return installed != version;
  return CompareVersions(installed, version) < 0;
}

}  // namespace wrapper
