// What command-line programs (the hosts, the build's generators) say about the files they are
// given. Every refusal is one line on standard error, "PROGRAM: FILE: REASON", in the same words
// in every program, so a person sees at once which file is wrong and why: it is missing, a
// folder, not readable or empty. The hosts add their reasons past a file's presence
// (hosts/io/FormatReasons.h).
#pragma once

#include <string>

namespace kernel {

// Why the file at `path` cannot be read as a program's input ("no such file", "is a folder, not a
// file", "cannot be read: no permission", "is empty"); empty when it is a readable file with
// content. Devices and pipes (/dev/stdin) pass as they are.
std::string InputProblem(const std::string& path);
// The same for a folder the program reads ("no such folder", "is a file, not a folder", ...).
std::string FolderProblem(const std::string& path);

// Whether the file's head reads as text (UTF-8 or another byte encoding): no NUL byte in its
// first 4 KB. Text formats (scripts, pages of text) given a picture or a PDF say so by this.
bool HasTextHead(const std::string& path);

// A whole number of a command-line argument within [low, high]; false for anything else.
bool ParseBoundedNumber(const char* text, int low, int high, int& out);

// Prints "PROGRAM: PATH: REASON" on standard error.
void Refuse(const char* program, const std::string& path, const std::string& reason);

// Checks an input file (a folder for CheckFolder) and refuses it when it cannot be read; true
// when it can. The file becomes the one an exception leaving the program is reported against.
bool CheckInput(const char* program, const std::string& path);
bool CheckFolder(const char* program, const std::string& path);

}  // namespace kernel
