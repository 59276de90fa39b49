#pragma once
// Whether two names reach one entry of a folder, by the system's own rule:
// POSIX file systems tell names apart by every byte, so "bnwzw.alt" and
// "BNWZW.ALT" are two files there; Windows ignores case when it looks a name
// up, so both open the same file. A check that keeps a name away from a file
// must compare as the system will when it opens the name. Each system's
// version lives in its own file: posix/PosixFileNames.cpp and
// windows/WindowsFileNames.cpp.

#include <QString>

// True when the names, or the paths spelled with the same separators, name
// the same entry by the system's rule.
bool SameFileName(const QString& first, const QString& second);

// The name the system gives the entry it opens or creates for this name:
// Windows drops the dots and blanks at the end of a name, and what follows a
// ":" names a stream of the file before it (the file itself for "::$DATA").
// POSIX keeps the name as it is.
QString StoredFileName(const QString& name);
