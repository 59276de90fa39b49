#pragma once
// Writing files whole and safely: through a temporary file beside the target,
// renamed over it when complete; a set of files through a record that lets
// the next start finish what an ended program began. Paths are the system's.

#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"

#include <QIODevice>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Replaces the file whole and safely with what `write` puts on the device
// (false when it could not put all of it there): the bytes go to a temporary
// file beside it (IsTemporaryFileOf), which is put on the disk and renamed
// over the old one only when all of them are there. The new file keeps the
// old one's permissions. On any fault the old file is unchanged and no
// temporary is left.
[[nodiscard]] WriteFault WriteFileSafely(const std::string& path, const std::function<bool(QIODevice&)>& write);

// One file of a set that is replaced as a whole: its lines, or, where Lines
// is null, its bytes as they are written.
struct FileOfSet {
    std::string Path;
    const TextLines* Lines;
    const std::string* Bytes = nullptr;
};

// What stands at the name of a set's record (SetRecordName) when it is none
// that the program wrote: the program never changes or removes it, and
// cannot write a set while it is there.
enum class SetRecordInTheWay {
    None,
    Folder,     // a folder of the record's name
    OtherEntry, // a file not in the record's form (a clerk's file), a link, a pipe or a device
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

// The name of the record of a set being replaced, in the set's folder.
inline constexpr const char* SetRecordName = "~saldivo-satz";

// A set whose record could not be carried out in full: the name, in the
// set's folder, of the file that could not be replaced, and why. Fault None
// when there was no set to finish, or it was finished or undone, or when
// something not of the program's stands at the record's name
// (RecordInTheWay, left as it is).
struct UnfinishedFileSet {
    WriteFault Fault = WriteFault::None;
    std::string FileName;
    SetRecordInTheWay RecordInTheWay = SetRecordInTheWay::None;
};

// Run at start, by the one program that holds the folder, before leftover
// temporaries are removed, for the set of the files named (names in the
// folder, in the order the set writes them). A set whose renames an ended
// program cut short is finished when every new file named by the record is
// complete, as a temporary still or already renamed; when one of them is
// lost and none was renamed yet, it is undone, the old set kept. Either way
// the files of the set come from one write, and the record goes. When a file
// cannot be replaced (a folder stands in its way, it is read-only, on Windows
// another program holds it open), the record stays with the temporaries it
// names, so that a later start finishes the set, and the result names the
// file. What can be found before the renames is found before any of them, so
// that a set none of whose files was replaced yet stays the old set whole
// meanwhile; a rename refused all the same stops the renames there.
// Only a record that names exactly these files, each by a temporary that is
// a file of its own and no link, is carried out: anyone can put a file of
// the record's name into the folder, and it must never replace another file
// (the master data file, the store) by a file of its choosing. A record
// that names anything else is left as it stands, and so is every file it
// names. A record cut short before its end line is removed: the renames
// follow only a whole record, so the old set is still whole.
[[nodiscard]] UnfinishedFileSet FinishInterruptedFileSet(const std::string& folder,
                                                         const std::vector<std::string>& fileNames);

// The seam for a test of the program ending while a set is replaced: asked
// before each rename, and once after the last, with the number of files
// renamed so far; true ends the write there, as the end of the program
// would, leaving every file as it is at that moment. An empty one restores
// the normal run.
void SetFileSetInterruption(std::function<bool(std::size_t renamed)> interruption);

// A temporary file that a write of the file `target` makes beside it and
// renames over it when complete: the target's name, ".~saldivo-" and twelve
// digits of lower-case hexadecimal, a name no person gives a file. A program
// ended during the write leaves it behind.
bool IsTemporaryFileOf(std::string_view fileName, std::string_view target);
inline constexpr const char* TemporaryFileMark = ".~saldivo-";

// Removes, from the folder (a path with its trailing separator), the regular
// files that are temporaries (IsTemporaryFileOf) of a file for which isOwnFile
// holds, but not those that a record of a set still to be finished names
// (FinishInterruptedFileSet): they are what finishes it. Only a program that
// holds the folder may: another's write may be under way.
void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(std::string_view fileName)>& isOwnFile);
