// The user's own folders, found the one way every module of the product finds them: the XDG
// base directory rules. A variable that holds an absolute path names its folder; one that is
// unset, empty or relative is ignored, and the folder is then its default under the home folder.
// The home folder is $HOME; the password database answers only when HOME is unset or empty.
#pragma once

#include <string>

namespace kernel {

enum class UserFolderKind {
  kConfig,  // settings the user keeps: $XDG_CONFIG_HOME, else ~/.config
  kState,   // what one run leaves for the next, logs among it: $XDG_STATE_HOME, else ~/.local/state
  kCache,   // what can be made again (caches, downloads kept between runs): $XDG_CACHE_HOME, else ~/.cache
  kData,    // data the user adds (fonts, colour profiles): $XDG_DATA_HOME, else ~/.local/share
};

// The home folder, without a trailing '/'; empty when neither HOME nor the password database
// names one.
std::string HomeFolder();

// The base folder of the kind, without a trailing '/'; empty when it has no absolute variable
// and there is no home folder. The folder need not exist.
std::string UserFolder(UserFolderKind kind);

// Makes the folder and each missing folder above it, each new one readable by the user alone
// (mode 0700); folders already there are left as they are. True when the path is a folder
// afterwards; otherwise `problem` says why in a few words ("it is a file", "permission denied").
bool MakeUserFolders(const std::string& path, std::string* problem = nullptr);

}  // namespace kernel
