#pragma once
// The files the program keeps in the data folder, by name. They are the
// program's alone: a leftover temporary of one is removed at start, and none
// of them may become the target of a printed PDF.

#include <QString>
#include <string_view>

// The lock that keeps a second copy of the program out of the data folder.
inline constexpr const char* LockFileName = "BNWZW.LCK";

// Whether the system takes the name, in the data folder, for one of the
// program's files there, whether it exists yet or not: the store file and its
// copy as it was read (BNWZW.ALT), the lock, the export files of any month
// ("BNW-", "BNS-" or "BNV-" and the three or four digits of a month and
// year), the record of a set of files being replaced (SetRecordName) and the
// temporaries of the program's writes (any name with ".~saldivo-" in it).
// Names are compared by the system's rule (SameFileName, StoredFileName): on
// Windows "bnwzw.alt" and "BNWZW.ALT." are BNWZW.ALT.
bool NamesProgramFile(const QString& fileName);

// The program's files written whole through a temporary file beside them, as
// the program spells them: the store file, its copy and the export files.
bool IsReplacedProgramFileName(std::string_view fileName);
