// Paths as the engine's file openers take them: a narrow text (the file system's own bytes,
// UTF-8) or a marked UTF-16 text (a byte-order mark, FF FE or FE FF, then 16-bit units in that
// order and a 16-bit zero). Both '/' and '\' separate folders; the paths made here use '/'.
// Sizes are in bytes. No path is cut: a result that does not fit its buffer is not made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pdfengine {

class StringArray;

// The calling thread's search path: folders (narrow texts) that rt_FindFile walks from the last
// to the first. Takes a reference; null removes it. Nothing in this system installs one.
void rt_SetSearchPath(StringArray* folders);

// Looks for the name in the folders of the thread's search path. 1 with the path of an existing
// file in destination; 0 with the name itself in destination when it is absolute, not found,
// or when no search path is installed.
int rt_FindFile(char* destination, int32_t size, const char* name);
// The folder text in destination joined with name: 0 with the name itself when it is absolute
// (it starts with a separator or a drive letter, ':' and a separator), else 1.
int rt_JoinPath(char* destination, int32_t size, const char* name);
// Appends '/' unless the text is empty, already ends in a separator, or has no room.
void rt_PathAddSeparator(char* text, int32_t size);
// A path of either kind as UTF-16.
std::u16string rt_WidePath(const char* path);
// fopen for both kinds of path; the mode is narrow or marked UTF-16. Null on failure.
FILE* rt_fopen(const char* path, const char* mode);
// Creates a new empty file readable by its owner alone in the temporary folder, and answers its
// path (narrow, from rt_alloc; the caller frees it), or null when none could be made.
char* rt_TempFileName();

}  // namespace pdfengine
