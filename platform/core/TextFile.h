#pragma once
// Text files as the host writes and reads them: whole files of cp1252 lines.

#include "platform/core/TextLines.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading: CR LF, LF alone or CR alone end a line; a line end after the last
// line adds no line, an empty line at the end does; a NUL byte ends the text.
TextLines SplitTextLines(std::string_view bytes);

// The line rules applied to bytes that arrive in blocks, so that a file of any
// size is read in one pass through a buffer of fixed size. Every byte is looked
// at once, for CR, LF and NUL together. Each line reaches the sink in one or
// more pieces, the last of them marked as its end; a line that lies whole in
// one block comes as one piece, straight from the block.
class TextLineSplitter {
public:
    using Sink = std::function<void(std::string_view piece, bool lineEnds)>;
    explicit TextLineSplitter(Sink sink) : sink_(std::move(sink)) {}

    void Feed(std::string_view block);
    // No more bytes: a last line without a line end ends here.
    void Finish();
    // A NUL byte ended the text, and a byte other than NUL came after it:
    // lines that reading drops.
    bool TextAfterNul() const { return textAfterNul_; }
    // A NUL byte ended the text: further bytes hold no lines.
    bool Ended() const { return ended_; }

private:
    Sink sink_;
    bool inLine_ = false;     // a line has begun and not yet ended
    bool afterCr_ = false;    // the last block ended with CR: an LF next belongs to it
    bool ended_ = false;      // a NUL byte ended the text
    bool textAfterNul_ = false;
};

// The first CR, LF or NUL byte in [from, end), or end.
const char* FindLineStop(const char* from, const char* end);

// Text editors may put a UTF-8 byte order mark before the first line; it is
// no text of the file.
std::string_view WithoutUtf8Bom(std::string_view bytes);

// True when a NUL byte is followed by anything but further NUL bytes: reading
// ends at the NUL, so the lines after it would be lost.
bool HasTextAfterNul(std::string_view bytes);

// Writing: every line, the last included, ends with CR LF; no lines, no bytes.
std::string JoinTextLines(const TextLines& lines);

// Paths are the operating system's: a std::string path holds the bytes of the
// file name in the system's own encoding (on Linux the local 8-bit one, on
// Windows UTF-8 of its UTF-16 name), so a folder whose name cp1252 cannot hold
// (such as "Łódź") still opens.
QString NativePathToQString(const std::string& path);
std::string NativePath(const QString& path);
// The path as the window and the messages show it: shown text (AnsiText.h),
// every letter as it is; "?" for a byte of a Linux name that is no UTF-8.
std::string ShownPath(const std::string& path);

// True when anything exists at the path (a file, or a folder, pipe or device
// that reading will then refuse).
bool PathExists(const std::string& path);

// True when something other than a folder exists at the path: a file, or a
// pipe or device that reading will then refuse. A folder is no file.
bool FileExists(const std::string& path);

// How reading a whole text file ended.
enum class TextRead {
    Read,
    Unreadable,   // no regular file, or it cannot be opened or read
    TextAfterNul, // read, but a NUL byte ended the text with more text after it
};

// Reads a file in one pass of fixed-size blocks through the line rules
// (TextLineSplitter), so that memory stays the same however large the file
// is. Only a regular file is read: opening a named pipe waits for a writer
// that never comes, and a device such as /dev/zero never ends.
TextRead StreamTextFile(const std::string& path, const TextLineSplitter::Sink& sink, bool skipUtf8Bom = false);

// The whole file as lines; nothing when it is no regular file or cannot be
// opened or read.
std::optional<TextLines> ReadTextFile(const std::string& path);

// The first lines of a file, read in small pieces only as far as they go: at
// most maxLines + 1 lines, so that a caller that needs exactly maxLines can
// tell a longer file without reading (or holding) the rest of it; of the
// line after maxLines only what was read with the lines before is given. A
// line longer than maxLineLength is given as its first maxLineLength + 1
// bytes: the caller can tell that it is too long, and a line of any length
// is never held whole. The line rules are those of SplitTextLines. Nothing
// when it is no regular file or cannot be opened or read.
std::optional<TextLines> ReadTextFileHead(const std::string& path, std::size_t maxLines,
                                          std::size_t maxLineLength = std::string::npos);

// Writes the lines to a device; false when the device refuses any byte.
bool WriteTextLines(QIODevice& device, const TextLines& lines);

// Why a file could not be written, so the message can tell the user what to
// do about it. None: it was written.
enum class WriteFault {
    None,
    DiskFull,           // no space or quota left, or the file would pass the size limit
    NoPermission,       // the folder may not be written
    ReadOnlyFile,       // the file is there and may not be written, in a folder that may
    FolderInTheWay,     // a folder has the file's name
    ReadOnlyFileSystem, // the whole disk is mounted read-only
    // Windows: another program holds the file open, so it cannot be replaced.
    HeldByAnotherProgram,
    Other,
};

// The reason behind the errno of a failed file operation.
WriteFault WriteFaultOfErrno(int error);

// One sentence on the reason of a write fault, one on what to do; empty for None.
std::string WriteFaultAdvice(WriteFault reason);

// Replaces the file whole and safely with what `write` puts on the device
// (false when it could not put all of it there): the bytes go to a temporary
// file beside it (IsTemporaryFileOf), which is put on the disk and renamed
// over the old one only when all of them are there. The new file keeps the
// old one's permissions. On any fault the old file is unchanged and no
// temporary is left.
[[nodiscard]] WriteFault WriteFileSafely(const std::string& path, const std::function<bool(QIODevice&)>& write);

// WriteFileSafely with the lines as the bytes.
[[nodiscard]] WriteFault WriteTextFile(const std::string& path, const TextLines& lines);

// Copies a file whole and safely, in blocks, as WriteTextFile writes: a copy
// that fails leaves no half file at `to`. Unreadable: `from` could not be read.
enum class CopyResult { Copied, NoSource, Unreadable, WriteFailed, TargetUnreadable };
struct FileCopy {
    CopyResult Result;
    WriteFault Fault = WriteFault::None; // why writing failed
};
[[nodiscard]] FileCopy CopyFileSafely(const std::string& from, const std::string& to);

// Adds the file `from` to the end of the file `to`, under the lines `heading`,
// so that what `to` held stays: `to` is written anew whole and safely, as
// WriteTextFile writes, with its old bytes first, a line end where its last
// line has none, an empty line that sets the addition apart, the heading, and
// the bytes of `from`. A missing `to` is created with the heading and `from`.
// On any fault `to` is as it was. TargetUnreadable: `to` is there but could
// not be read, and is left alone.
[[nodiscard]] FileCopy AppendFileSafely(const std::string& from, const std::string& to, const TextLines& heading);

// One file of a set that is replaced as a whole.
struct FileOfSet {
    std::string Path;
    const TextLines* Lines;
};

// Where a set of files could not be written: the fault, the file at fault,
// and how many files of the set (in order) had already been replaced. When
// a set an earlier write left unfinished could not be finished first,
// Unfinished names its file (in the folder) that could not be replaced, the
// fault is that file's, and nothing of this set was written.
struct FileSetFault {
    WriteFault Fault = WriteFault::None;
    std::size_t Failed = 0;
    std::size_t Replaced = 0;
    std::string Unfinished;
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
// A record already in the folder belongs to a set not yet finished: that set
// is finished first (as FinishInterruptedFileSet does), and when it cannot
// be, nothing is written (Unfinished), so that the folder never holds the
// files of two sets and the record that makes one of them whole is never
// replaced. Only the one program that holds the folder may write a set.
[[nodiscard]] FileSetFault WriteTextFileSet(const std::vector<FileOfSet>& files);

// The name of the record of a set being replaced, in the set's folder.
inline constexpr const char* SetRecordName = "~saldivo-satz";

// A set whose record could not be carried out in full: the name, in the
// set's folder, of the file that could not be replaced, and why. Fault None
// when there was no set to finish, or it was finished or undone.
struct UnfinishedFileSet {
    WriteFault Fault = WriteFault::None;
    std::string FileName;
};

// Run at start, by the one program that holds the folder, before leftover
// temporaries are removed: a set whose renames an ended program cut short is
// finished when every new file named by the record is complete, as a
// temporary still or already renamed; when one of them is lost and none was
// renamed yet, it is undone, the old set kept. Either way the files of the
// set come from one write, and the record goes. When a file cannot be
// replaced (a folder stands in its way, it is read-only, on Windows another
// program holds it open), the record stays with the temporaries it names,
// so that a later start finishes the set, and the result names the file.
// What can be found before the renames is found before any of them, so that
// a set none of whose files was replaced yet stays the old set whole
// meanwhile; a rename refused all the same stops the renames there.
[[nodiscard]] UnfinishedFileSet FinishInterruptedFileSet(const std::string& folder);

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

// Removes, from the folder (a path with its trailing separator), the regular
// files that are temporaries (IsTemporaryFileOf) of a file for which isOwnFile
// holds, but not those that a record of a set still to be finished names
// (FinishInterruptedFileSet): they are what finishes it. Only a program that
// holds the folder may: another's write may be under way.
void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(std::string_view fileName)>& isOwnFile);

// The messages that name a file that could not be read or written; the write
// message goes on with the reason and what to do.
std::string FileReadErrorMessage(const std::string& path);
std::string FileWriteErrorMessage(const std::string& path, WriteFault reason);
