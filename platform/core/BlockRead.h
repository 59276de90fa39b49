#pragma once
// Reading a file in blocks of fixed size, so that memory stays the same
// however large the file is: the one way the text files, copies and
// appended files are read.

#include <QFile>
#include <functional>
#include <string_view>

// Opens only a regular file, unbuffered: the blocks come straight from the
// system. Opening a named pipe would wait for a writer that never comes, and
// a device such as /dev/zero never ends.
bool OpenRegularFile(QFile& file);

// Hands the file's bytes to `block` in blocks of 128 KiB (the last one
// shorter) while it asks for more; false when reading fails.
bool ReadBlocks(QFile& file, const std::function<bool(std::string_view)>& block);
