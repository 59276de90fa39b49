#pragma once
// Copying a file and adding one to the end of another, both in blocks and
// both written safely: a copy that fails leaves no half file, an addition
// that fails or is cut short leaves the other file as it was before it.

#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"

#include <functional>
#include <string>

// Copies a file whole and safely, in blocks, as WriteTextFile writes: a copy
// that fails leaves no half file at `to`. Unreadable: `from` could not be read.
enum class CopyResult { Copied, NoSource, Unreadable, WriteFailed, TargetUnreadable };
struct FileCopy {
    CopyResult Result;
    WriteFault Fault = WriteFault::None; // why writing failed
};
[[nodiscard]] FileCopy CopyFileSafely(const std::string& from, const std::string& to);

// Adds the file `from` to the end of the file `to`, under the lines `heading`:
// what `to` held is never touched, and only the addition is written. The
// addition is a line end where the last line of `to` has none, an empty line
// that sets it apart, the heading, and the bytes of `from`; `to` then holds
// exactly its old bytes followed by these. A missing `to` is created whole
// and safely, as WriteTextFile writes, with the heading and `from`.
//
// Before the first byte is added, a record of the addition goes on the disk
// beside `to` (AdditionRecordOf): the length `to` had, and the bytes the
// addition begins with. It is removed only once the whole addition is on the
// disk, so while it is there the addition is not known to be whole. A fault
// on the way cuts `to` back to its old length, and the result names it; a
// program ended on the way leaves the record, by which the next start cuts
// `to` back (UndoInterruptedAddition). A record an earlier addition left is
// carried out first; when that fails, nothing is added.
// TargetUnreadable: `to` is there but could not be read, and is left alone.
[[nodiscard]] FileCopy AppendFileSafely(const std::string& from, const std::string& to, const TextLines& heading);

// The record of an addition to the file at `path` under way: its name with
// ".~saldivo-zusatz", a name no person gives a file, and no temporary that
// the start sweeps away.
std::string AdditionRecordOf(const std::string& path);

// Run at start, by the one program that holds the folder, and before each
// addition: where the record of an addition to `path` is left, the addition
// was cut short, and `path` is cut back to the length it had before it, so
// that it holds only whole additions again; then the record goes. Only bytes
// the addition wrote are cut: a file that does not begin the addition's bytes
// at its old length (changed by someone else meanwhile), or is no longer
// than it was, keeps its bytes. A record cut short before its end line was
// written before any byte of the addition, and only goes. The fault when the
// file could not be cut back or the record removed; the record then stays
// for the next try.
[[nodiscard]] WriteFault UndoInterruptedAddition(const std::string& path);

// The seam for a test of the program ending during an addition: asked once
// the record is on the disk, after each piece added (the heading, each block
// of `from`) and once the addition is on the disk before its record goes,
// with the number of bytes added so far; true ends the addition there, as
// the end of the program would, leaving every file as it is at that moment.
// An empty one restores the normal run.
void SetAdditionInterruption(std::function<bool(long long added)> interruption);
