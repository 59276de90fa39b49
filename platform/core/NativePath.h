#pragma once
// Paths are the operating system's: a std::string path holds the bytes of the
// file name in the system's own encoding (on Linux the bytes the system gives,
// on Windows UTF-8 of its UTF-16 name), so a folder whose name cp1252 cannot
// hold (such as "Łódź") still opens. Each system converts in its own file
// (posix/, windows/).

#include <QString>
#include <string>

// The path as Qt opens it, and back.
QString NativePathToQString(const std::string& path);
std::string NativePath(const QString& path);

// The path as the window and the messages show it (ShownName of AnsiText.h):
// every letter as it is; "?" for a byte of a Linux name that is no UTF-8, a
// sign for a character that would act (a line feed in a Linux name).
QString ShownPath(const std::string& path);

// True when anything exists at the path (a file, or a folder, pipe or device
// that reading will then refuse).
bool PathExists(const std::string& path);

// True when something other than a folder exists at the path: a file, or a
// pipe or device that reading will then refuse. A folder is no file.
bool FileExists(const std::string& path);
