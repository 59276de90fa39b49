#pragma once
// The record of a set of files being replaced together (FileSet.h): its form
// on the disk, and how the next start finishes or undoes a set whose renames
// an ended program cut short. Paths are the system's.

#include "platform/core/WriteFault.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// The name of the record of a set being replaced, in the set's folder.
inline constexpr const char* SetRecordName = "~saldivo-satz";

// What stands at the name of a set's record (SetRecordName) when it is none
// that the program wrote: the program never changes or removes it, and
// cannot write a set while it is there.
enum class SetRecordInTheWay {
    None,
    Folder,     // a folder of the record's name
    OtherEntry, // a file not in the record's form (a clerk's file), a link, a pipe or a device
};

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

// One file of a set on its way: where it goes, where it waits, its size.
struct SetMember {
    QString Target;
    QString Temporary;
    qint64 Size = 0;
};

// Writes the record of the members, whose temporaries are complete, and puts
// it on the disk, and with it the names of the temporaries, before the first
// rename: the next start must find what it names. False when it could not.
bool WriteSetRecord(const QDir& folder, const std::vector<SetMember>& members);

// Finishes or undoes the set of the files named (names in the folder, in the
// set's order) that a record in the folder names, as FinishInterruptedFileSet.
UnfinishedFileSet FinishFileSetIn(const QDir& folder, const QStringList& fileNames);

// The names of the temporaries a whole record in the folder names, of this
// set or another: what may still finish a set, and so no leftover.
QStringList TemporariesNamedBySetRecord(const QDir& folder);
