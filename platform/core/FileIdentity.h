#pragma once
// Which file on the disk a path reaches, whatever name leads there: a hard
// link is a second name of one file, and a symbolic link leads to another
// name. A file that the program must never overwrite is found by what it is,
// not by the name it was reached through. Paths are the system's (NativePath.h).
// Each system's version lives in its own file: PosixFileIdentity.cpp, and
// WindowsFiles.cpp for Windows.

#include <string>

// The path a write to `path` opens or creates: symbolic links are followed to
// the last one, and a link that leads nowhere gives the name it leads to, the
// file a write would create there. Any other path is itself; so is a chain of
// links that never ends, which no write gets through.
std::string WrittenPath(const std::string& path);

// True when both paths reach one and the same existing file or folder (POSIX:
// device and inode, links followed; Windows: volume and file id). False when
// either does not exist or cannot be asked. So a folder is known under any
// spelling: a link, a bind mount, "sub/.." or, on Windows, another case, a
// short name or a share.
bool IsSameFile(const std::string& first, const std::string& second);

// A path cut at its last separator: the folder in which the system opens or
// creates the file, as a path ("." for a bare name), and the file's name.
// Nothing is cleaned: the system finds the folder "a/b/.." after the link b
// may lead elsewhere than "a", and only the system can tell which folder it
// is (IsSameFile).
struct FolderAndName {
    std::string Folder;
    std::string Name;
};
FolderAndName SplitAtLastSeparator(const std::string& path);
