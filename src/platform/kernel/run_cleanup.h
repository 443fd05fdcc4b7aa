// What must not outlive the run that made it: the process groups of the programs it started and
// the private folders it keeps in the temporary folder. Both are listed in fixed tables that a
// signal handler can read. On SIGINT, SIGTERM, SIGHUP and SIGPIPE (those the process does not
// ignore), and when the process exits, every listed group is killed and every listed folder
// removed with what it holds; the signal then does what it did before: the handler that was
// there runs, or the default ends the process.
#pragma once

#include <sys/types.h>

#include <string>

namespace kernel {

// Lists a child's process group; the place to give back with UnlistChildGroup, or -1 when the
// table is full (the group is then its owner's alone to end).
int ListChildGroup(pid_t group);
void UnlistChildGroup(int place);

// Lists a folder to remove; the place, or -1 as above.
int ListRunFolder(const std::string& path);
void UnlistRunFolder(int place);

// Kills the listed groups and removes the listed folders now, emptying both lists; nothing but
// system calls, so that a signal handler of the process's own may call it too.
void CleanUpRun();

// Removes a folder and everything below it (a file alone, too), never following a link; only
// system calls on fixed buffers, safe in a signal handler. False when something stayed.
bool RemoveTree(const char* path);

// What a new child sets up after fork and before exec: the signals the tables' handler took
// back to their defaults (an exec keeps the handlers' dispositions otherwise only as default,
// but a child may be signalled before it gets there).
void ResetSignalsInChild();

}  // namespace kernel
