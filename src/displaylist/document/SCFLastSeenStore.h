// The latest time a secure container was seen opened on this machine. A local clock set back
// before it gives the container away as opened under a wound-back clock. It is kept as a small
// file in the user's state folder; tests keep it anywhere.
#pragma once

#include <cstdint>
#include <filesystem>

namespace OXU {

class CSCFLastSeenStore {
 public:
  virtual ~CSCFLastSeenStore() = default;
  // Seconds since 1970 (UTC); 0 when nothing was seen yet.
  virtual int64_t Load() = 0;
  virtual void Save(int64_t seconds) = 0;
};

class CSCFLastSeenFile : public CSCFLastSeenStore {
 public:
  // $XDG_STATE_HOME/oxu/csf-last-seen, or ~/.local/state/oxu/csf-last-seen.
  static std::filesystem::path DefaultPath();

  explicit CSCFLastSeenFile(std::filesystem::path path = DefaultPath()) : path_(std::move(path)) {}
  // A missing or unreadable file reads as 0.
  int64_t Load() override;
  // Replaces the file as a whole, making its folder (private to the user) when missing.
  void Save(int64_t seconds) override;

 private:
  std::filesystem::path path_;
};

}  // namespace OXU
