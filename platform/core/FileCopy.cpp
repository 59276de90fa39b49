#include "platform/core/FileCopy.h"

#include "platform/core/BlockRead.h"
#include "platform/core/FileReplace.h"
#include "platform/core/NativePath.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/TextFile.h"
#include "platform/core/TextLineSplitter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

namespace {

// What copying a file's bytes to a device found.
struct BlockCopy {
    bool Read = true;    // every block of the file was read
    bool Written = true; // the device took every byte
    char Last = '\0';    // the last byte copied
    bool Empty = true;   // no byte was copied
};

BlockCopy CopyBlocks(QFile& from, QIODevice& to)
{
    BlockCopy copy;
    copy.Read = ReadBlocks(from, [&copy, &to](std::string_view block) {
        copy.Written = to.write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
        copy.Last = block.back();
        copy.Empty = false;
        return copy.Written;
    });
    return copy;
}

FileCopy FileCopyOf(bool sourceRead, WriteFault fault)
{
    if (!sourceRead)
        return {CopyResult::Unreadable};
    if (fault != WriteFault::None)
        return {CopyResult::WriteFailed, fault};
    return {CopyResult::Copied};
}

} // namespace

FileCopy CopyFileSafely(const std::string& from, const std::string& to)
{
    QFile source(NativePathToQString(from));
    if (!PathExists(from))
        return {CopyResult::NoSource};
    if (!OpenRegularFile(source))
        return {CopyResult::Unreadable};
    bool sourceRead = true;
    const WriteFault fault = WriteFileSafely(to, [&](QIODevice& target) {
        const BlockCopy copy = CopyBlocks(source, target);
        sourceRead = copy.Read;
        return copy.Read && copy.Written;
    });
    return FileCopyOf(sourceRead, fault);
}

std::string AdditionRecordOf(const std::string& path)
{
    return path + ".~saldivo-zusatz";
}

namespace {

// The record of an addition: a line that says what it is, the length of the
// file before the addition, the bytes the addition begins with (its line
// ends and heading, in hexadecimal), and an end line that shows it whole.
constexpr std::string_view kRecordTitle = "Saldivo haengt an die Datei dieses Namens etwas an:";
constexpr std::string_view kLengthField = "Laenge vorher: ";
constexpr std::string_view kBeginningField = "Anfang: ";
constexpr std::string_view kRecordEnd = "Ende";
// A record is a few lines; a larger file of its name is none.
constexpr qint64 kRecordMaxBytes = 64 * 1024;

struct AdditionRecord {
    qint64 OldLength = 0;
    std::string Beginning; // the bytes the addition begins with
};

std::function<bool(long long)>& Interruption()
{
    static std::function<bool(long long)> interruption;
    return interruption;
}

bool Interrupted(qint64 added)
{
    return Interruption() && Interruption()(added);
}

QString RecordPath(const QString& target)
{
    return NativePathToQString(AdditionRecordOf(NativePath(target)));
}

std::string RecordText(const AdditionRecord& record)
{
    return JoinTextLines({std::string(kRecordTitle), std::string(kLengthField) + std::to_string(record.OldLength),
                          std::string(kBeginningField) + QByteArray::fromStdString(record.Beginning).toHex().toStdString(),
                          std::string(kRecordEnd)});
}

// The record as written, or nothing when it is cut short or not the
// program's: it was then put on the disk before any byte was added.
std::optional<AdditionRecord> ParsedRecord(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    const auto line = [&lines](qsizetype i) { return lines.at(i).endsWith('\r') ? lines.at(i).chopped(1) : lines.at(i); };
    if (lines.size() != 5 || !lines.at(4).isEmpty() || line(0) != kRecordTitle.data() || line(3) != kRecordEnd.data() ||
        !line(1).startsWith(kLengthField.data()) || !line(2).startsWith(kBeginningField.data()))
        return std::nullopt;
    AdditionRecord record;
    bool isNumber = false;
    record.OldLength = line(1).mid(static_cast<qsizetype>(kLengthField.size())).toLongLong(&isNumber);
    const QByteArray hex = line(2).mid(static_cast<qsizetype>(kBeginningField.size()));
    record.Beginning = QByteArray::fromHex(hex).toStdString();
    if (!isNumber || record.OldLength < 0 || record.Beginning.empty() ||
        hex.size() != static_cast<qsizetype>(record.Beginning.size()) * 2)
        return std::nullopt;
    return record;
}

// The record's file on the disk, its name too: it must be there before any
// byte of the addition is. The fault of the step that failed, told for the
// target, whose name the message gives; no record is then left.
WriteFault WriteRecord(const QString& target, const AdditionRecord& record)
{
    const QString path = RecordPath(target);
    QFile file(path);
    const std::string text = RecordText(record);
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
        file.flush() && SyncFile(file)) {
        file.close();
        if (file.error() == QFileDevice::NoError) {
            SyncFolder(QFileInfo(path).absolutePath());
            return WriteFault::None;
        }
    }
    const WriteFault fault = WriteFaultOfFailedStep(target);
    file.close();
    QFile::remove(path);
    return fault == WriteFault::None ? WriteFault::Other : fault;
}

// Removes the record once the file is as it names it: whole, or cut back.
WriteFault RemoveRecord(const QString& target)
{
    const QString path = RecordPath(target);
    errno = 0;
    if (!QFile::remove(path) && QFileInfo::exists(path)) {
        const WriteFault fault = WriteFaultOfFailedStep(target);
        return fault == WriteFault::None ? WriteFault::Other : fault;
    }
    SyncFolder(QFileInfo(path).absolutePath());
    return WriteFault::None;
}

// Cuts the open file back to its length before the addition and puts that on
// the disk; the fault when it could not.
WriteFault CutBack(QFile& file, qint64 length)
{
    errno = 0;
    if (file.resize(length) && SyncFile(file))
        return WriteFault::None;
    const WriteFault fault = WriteFaultOfFailedStep(file.fileName());
    return fault == WriteFault::None ? WriteFault::Other : fault;
}

// Whether the bytes from the old length on are those the addition began
// with, as far as they reach; a zero byte counts as one of them, as a file
// system may leave where the power failed before the bytes reached the disk.
bool BeginsTheAddition(QFile& file, const AdditionRecord& record)
{
    const qint64 length = std::min<qint64>(file.size() - record.OldLength, static_cast<qint64>(record.Beginning.size()));
    if (!file.seek(record.OldLength))
        return false;
    const QByteArray there = file.read(length);
    if (there.size() != length)
        return false;
    for (qsizetype i = 0; i < there.size(); ++i) {
        if (there.at(i) != record.Beginning[static_cast<std::size_t>(i)] && there.at(i) != '\0')
            return false;
    }
    return true;
}

// The bytes the addition begins with: the line end the old last line lacks,
// the empty line that sets the addition apart, and the heading.
std::string BeginningOfAddition(qint64 oldLength, char oldLast, const TextLines& heading)
{
    TextLines lines = heading;
    if (oldLength > 0) {
        lines.insert(lines.begin(), "");
        if (oldLast != '\r' && oldLast != '\n')
            lines.insert(lines.begin(), "");
    }
    return JoinTextLines(lines);
}

// A missing file is created whole with the heading and `from`, as a copy is.
FileCopy CreateWithHeading(QFile& source, const std::string& to, const TextLines& heading)
{
    bool sourceRead = true;
    const WriteFault fault = WriteFileSafely(to, [&](QIODevice& target) {
        const BlockCopy copy = WriteTextLines(target, heading) ? CopyBlocks(source, target) : BlockCopy{true, false};
        sourceRead = copy.Read;
        return copy.Read && copy.Written;
    });
    return FileCopyOf(sourceRead, fault);
}

} // namespace

WriteFault UndoInterruptedAddition(const std::string& path)
{
    const QString target = NativePathToQString(path);
    const QFileInfo recordFile(RecordPath(target));
    // A folder or a link of the record's name is none the program wrote.
    if (!recordFile.exists() || recordFile.isSymLink() || !recordFile.isFile())
        return WriteFault::None;
    QFile recordBytes(recordFile.filePath());
    if (recordFile.size() > kRecordMaxBytes || !recordBytes.open(QIODevice::ReadOnly))
        return WriteFault::None;
    const std::optional<AdditionRecord> record = ParsedRecord(recordBytes.readAll());
    recordBytes.close();
    if (record && FileExists(path)) {
        QFile file(target);
        if (QFileInfo(file).size() > record->OldLength) {
            errno = 0;
            if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
                const WriteFault fault = WriteFaultOfFailedStep(target);
                return fault == WriteFault::None ? WriteFault::Other : fault;
            }
            if (BeginsTheAddition(file, *record)) {
                if (const WriteFault fault = CutBack(file, record->OldLength); fault != WriteFault::None)
                    return fault;
            }
            file.close();
        }
    }
    return RemoveRecord(target);
}

void SetAdditionInterruption(std::function<bool(long long added)> interruption)
{
    Interruption() = std::move(interruption);
}

FileCopy AppendFileSafely(const std::string& from, const std::string& to, const TextLines& heading)
{
    QFile source(NativePathToQString(from));
    if (!PathExists(from))
        return {CopyResult::NoSource};
    if (!OpenRegularFile(source))
        return {CopyResult::Unreadable};
    // An addition an ended program cut short goes first: added to, its
    // record would name the wrong length; a file made anew must not meet it.
    if (const WriteFault fault = UndoInterruptedAddition(to); fault != WriteFault::None)
        return {CopyResult::WriteFailed, fault};
    // A folder in the way is told when the write fails, as for any file.
    if (!FileExists(to))
        return CreateWithHeading(source, to, heading);
    const QString target = NativePathToQString(to);

    // A file that cannot be read must not be added to: what it holds could
    // not be seen to end with a line end, nor be cut back to.
    QFile kept(target);
    if (!OpenRegularFile(kept))
        return {CopyResult::TargetUnreadable};
    const qint64 oldLength = kept.size();
    char oldLast = '\0';
    if (oldLength > 0 && (!kept.seek(oldLength - 1) || !kept.getChar(&oldLast)))
        return {CopyResult::TargetUnreadable};
    kept.close();
    if (IsReadOnlyFileInWritableFolder(QFileInfo(target)))
        return {CopyResult::WriteFailed, WriteFault::ReadOnlyFile};
    errno = 0;
    if (!kept.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        const WriteFault fault = WriteFaultOfFailedStep(target);
        return {CopyResult::WriteFailed, fault == WriteFault::None ? WriteFault::Other : fault};
    }

    const AdditionRecord record{oldLength, BeginningOfAddition(oldLength, oldLast, heading)};
    if (const WriteFault fault = WriteRecord(target, record); fault != WriteFault::None)
        return {CopyResult::WriteFailed, fault};
    if (Interrupted(0))
        return {CopyResult::WriteFailed, WriteFault::Other};

    // Each piece is written straight to the file (unbuffered), so that a
    // fault is seen at the piece that met it.
    errno = 0;
    qint64 added = 0;
    bool interrupted = false;
    bool written = kept.seek(oldLength) && WriteBytes(kept, record.Beginning);
    BlockCopy copy;
    if (written) {
        added = static_cast<qint64>(record.Beginning.size());
        interrupted = Interrupted(added);
        copy.Read = interrupted || ReadBlocks(source, [&](std::string_view block) {
            copy.Written = kept.write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
            added += static_cast<qint64>(block.size());
            interrupted = copy.Written && Interrupted(added);
            return copy.Written && !interrupted;
        });
        written = !interrupted && copy.Read && copy.Written && SyncFile(kept);
    }
    if (interrupted || (written && Interrupted(added)))
        return {CopyResult::WriteFailed, WriteFault::Other};
    if (!written) {
        // The reason first: cutting back sets the system's error anew.
        const WriteFault fault = copy.Read ? WriteFaultOfFailedStep(target) : WriteFault::None;
        // Cut back, the file is as it was; where that fails too, the record
        // stays, and the next start or addition cuts it back.
        if (CutBack(kept, oldLength) == WriteFault::None) {
            kept.close();
            static_cast<void>(RemoveRecord(target));
        }
        if (!copy.Read)
            return {CopyResult::Unreadable};
        return {CopyResult::WriteFailed, fault == WriteFault::None ? WriteFault::Other : fault};
    }
    kept.close();
    // Whole and on the disk: only now may the record go. Should it stay, the
    // next start would cut back an addition whose lines the save is about to
    // drop from `from`: the addition is then taken back, and the save stops.
    if (const WriteFault fault = RemoveRecord(target); fault != WriteFault::None) {
        if (kept.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered) &&
            CutBack(kept, oldLength) == WriteFault::None) {
            kept.close();
            static_cast<void>(RemoveRecord(target));
        }
        return {CopyResult::WriteFailed, fault};
    }
    return {CopyResult::Copied};
}
