#pragma once
// Replacing a set of files together: each through a temporary file beside it
// (TemporaryFile.h), then all renamed after a record of the set
// (FileSetRecord.h) that lets the next start finish what an ended program
// began. Paths are the system's.

#include "platform/core/FileSetRecord.h"
#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One file of a set that is replaced as a whole: its lines, or, where Lines
// is null, its bytes as they are written.
struct FileOfSet {
    std::string Path;
    const TextLines* Lines;
    const std::string* Bytes = nullptr;
};

// Where a set of files could not be written: the fault, the file at fault,
// and how many files of the set (in order) had already been replaced. When
// a set an earlier write left unfinished could not be finished first,
// Unfinished names its file (in the folder) that could not be replaced, the
// fault is that file's, and nothing of this set was written. When something
// not of the program's stands at the record's name, RecordInTheWay says what,
// the fault is FolderInTheWay or Other, and nothing of this set was written.
struct FileSetFault {
    WriteFault Fault = WriteFault::None;
    std::size_t Failed = 0;
    std::size_t Replaced = 0;
    std::string Unfinished;
    SetRecordInTheWay RecordInTheWay = SetRecordInTheWay::None;
};

// Replaces the files, which lie in one folder, together: each is written
// whole to a temporary file beside it and put on the disk; only when all of
// them are complete and every old file can be replaced (a folder, a read-only
// file or, on Windows, a file another program holds open keeps it from that)
// does a record of the set go on the disk (SetRecordName), then the renames
// follow one right after the other, then the folder is put on the disk and
// the record removed. A fault before the renames leaves every old file as it
// was. A program ended between the renames leaves the record, by which the
// next start finishes the set (FinishInterruptedFileSet). Only a rename that
// fails although the file could be replaced a moment before can leave the
// set mixed, and says so in Replaced; the record then stays with the
// temporaries still waiting, so that the next start finishes the set.
// A record of this set already in the folder belongs to a set not yet
// finished: that set is finished first (as FinishInterruptedFileSet does),
// and when it cannot be, nothing is written (Unfinished), so that the folder
// never holds the files of two sets and the record that makes one of them
// whole is never replaced. A record of the program's form that names other
// files is replaced by this set's; anything else at the record's name stays
// and nothing is written (RecordInTheWay). Only the one program that holds
// the folder may write a set.
[[nodiscard]] FileSetFault WriteTextFileSet(const std::vector<FileOfSet>& files);

// The seam for a test of the program ending while a set is replaced: asked
// before each rename, and once after the last, with the number of files
// renamed so far; true ends the write there, as the end of the program
// would, leaving every file as it is at that moment. An empty one restores
// the normal run.
void SetFileSetInterruption(std::function<bool(std::size_t renamed)> interruption);
