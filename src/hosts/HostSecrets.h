// Secrets given to a host program (passwords) come from a file or standard input, never from
// the command line, where every process on the machine can read them (ps, /proc/PID/cmdline).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace OXU {

// The longest secret line taken, in bytes: far beyond any password, and a bound for a file
// that never ends a line (/dev/zero).
constexpr size_t kLongestSecretLine = 4096;

// Keeps the process's memory, and with it every secret it holds, out of core dumps: no core
// file (RLIMIT_CORE 0) and not dumpable (which also keeps other processes of the user from
// reading its memory through /proc or a debugger). Called before a secret is read.
void KeepSecretsOutOfCoreDumps();

// The secret in the file at `path` (UTF-8): its first line without the line end ("\n" or
// "\r\n"). `path` "-" reads the next line of standard input. Nothing, with "FILE: REASON" in
// `error`, when the file cannot be opened or read or its first line is longer than
// kLongestSecretLine. Keeps the process out of core dumps first.
std::optional<std::string> ReadSecretFile(const std::string& path, std::string& error);

// Overwrites the secret's bytes where the compiler cannot drop it, then empties it.
void WipeSecret(std::string& secret);

}  // namespace OXU
