// The registry's files: one per hive in the registry folder, in the text form of
// RegistryTree.h. The folder is $OXU_REGISTRY_DIR, else $XDG_CONFIG_HOME/oxu/registry, else
// ~/.config/oxu/registry; it is read when first needed and again after SetFolderForTesting.
//
// Readers take a snapshot of a hive as it is on disk (files are replaced whole, so a snapshot
// is never half written). A change runs under an exclusive lock of the folder's lock file:
// the hive is read again, changed and written to a new file (mode 0600) renamed over the old
// one, so processes sharing a registry never lose each other's changes. A hive file larger
// than 16 MiB, or not of the text form, is refused and left as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/com/registry/RegistryTree.h"

namespace registry {

enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users };

const char16_t* HiveName(Hive hive);

// Error codes of the registry calls.
constexpr LONG kErrorBadDatabase = 1009;  // ERROR_BADDB
constexpr LONG kErrorCannotRead = 1012;   // ERROR_CANTREAD
constexpr LONG kErrorCannotWrite = 1013;  // ERROR_CANTWRITE

// The hive as stored now (an empty hive when its file does not exist yet), or null with
// `error` set.
std::shared_ptr<const Key> Snapshot(Hive hive, LONG& error);

// Runs `change` on the hive's current tree; when it answers ERROR_SUCCESS (0) and `modified`
// is set, the tree is stored. Returns the change's answer or the storage error.
LONG Modify(Hive hive, const std::function<LONG(Key& root, bool& modified)>& change);

// The folder in use, for messages.
std::string Folder();

// The file and reason of the last refused read or write on this thread, for messages.
std::string LastProblem();

}  // namespace registry
