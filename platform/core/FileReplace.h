#pragma once
// Replacing a file by a complete one written beside it, and making what was
// written last through a power cut, as each operating system does it. Built
// from posix/PosixFiles.cpp or windows/WindowsFiles.cpp.

#include "platform/core/WriteFault.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QString>

// Why a step of writing the file at the path failed, told by the system's
// error of that step (errno, or Windows' last error), which is read at once,
// and by what stands at the path now. A step started with errno 0 leaves no
// stale reason.
WriteFault WriteFaultOfFailedStep(const QString& path);

// A file that may not be written in a folder that may: the advice must then
// name the file, not the folder.
bool IsReadOnlyFileInWritableFolder(const QFileInfo& file);

// Renames the complete temporary over the target in one step, so that the
// host finds the old file or the new one, never none. On Windows a virus
// scanner, the search indexer or a sync client opens a freshly written file
// for a moment, and the rename is refused meanwhile: it is tried again
// briefly (RetryBriefly) before it counts as failed.
[[nodiscard]] bool RenameOver(const QString& temporary, const QString& target);

// HeldByAnotherProgram when another program holds the file open so that it
// cannot be replaced, after waiting as briefly as RenameOver does for a hold
// that passes; else None. A system on which an open file never keeps a
// rename out (Linux) always says None.
WriteFault FaultOfHeldFile(const QString& target);

// Gives the new file, open and still empty, the permissions of the file it is
// to replace, if there is one, so that a store only its owner may read never
// becomes readable by others through its replacement.
void TakeOverPermissions(QFileDevice& file, const QString& target);

// Puts the bytes written to the open file on the disk.
[[nodiscard]] bool SyncFile(QFileDevice& file);

// Puts the names in the folder on the disk, so that a file created or renamed
// there is found so after a power cut. A file system that cannot (some
// network shares) keeps its own order; that is no fault of the write.
void SyncFolder(const QString& folder);
