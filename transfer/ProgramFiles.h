#pragma once
// The files the program keeps in the data folder, by name. They are the
// program's alone: a leftover temporary of one is removed at start, and none
// of them may become the target of a printed PDF.

#include <string_view>

// The lock that keeps a second copy of the program out of the data folder.
inline constexpr const char* LockFileName = "BNWZW.LCK";

// The store file and its copy as it was read (BNWZW.ALT), the lock, and the
// export files of any month: "BNW-", "BNS-" or "BNV-" and the three or four
// digits of a month and year.
bool IsProgramFileName(std::string_view fileName);

// Those of them written whole through a temporary file beside them.
bool IsReplacedProgramFileName(std::string_view fileName);
