#pragma once
// The temporary file a write makes beside its target: its name, written whole
// and put on the disk, and renamed over the target. Replacing one file
// (SafeWrite.h) and a set of files (FileSet.h) are made of these steps.
// Paths are the system's.

#include "platform/core/WriteFault.h"

#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>
#include <string_view>

// A temporary file that a write of the file `target` makes beside it and
// renames over it when complete: the target's name, ".~saldivo-" and twelve
// digits of lower-case hexadecimal, a name no person gives a file. A program
// ended during the write leaves it behind.
bool IsTemporaryFileOf(std::string_view fileName, std::string_view target);
inline constexpr const char* TemporaryFileMark = ".~saldivo-";

// The target a temporary's file name belongs to; empty when it is none.
std::string_view TargetOfTemporary(std::string_view fileName);

// The faults found before anything is written: a folder of the file's name,
// or a file that may not be written in a folder that may (where the folder
// may not be written either, creating the temporary names the folder).
WriteFault FaultOfTarget(const QString& target);

// Writes a new temporary beside the target with what `write` puts there and
// puts it on the disk; its name in `temporary`. On a fault none is left.
WriteFault WriteTemporaryOf(const QString& target, const std::function<bool(QIODevice&)>& write, QString& temporary);

// Renames the temporary over the target; on failure the reason, and the
// temporary stays where it is.
WriteFault RenameTemporaryOver(const QString& temporary, const QString& target);
