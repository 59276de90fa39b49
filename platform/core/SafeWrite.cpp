// Writing files whole and safely: through a temporary file beside the target,
// renamed over it when complete; a set of files through a record that lets
// the next start finish what an ended program began.
#include "platform/core/SafeWrite.h"

#include "platform/core/FileReplace.h"
#include "platform/core/NativePath.h"
#include "platform/core/TextFile.h"
#include "platform/core/TextLineSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

namespace {

// A clerk keeps backups as "BNWZW.TMP.Sicher" or "BNW-212.alt"; nobody types
// this mark and twelve hexadecimal digits, so that only the program's own
// temporaries are ever taken for leftovers.
constexpr std::string_view kTemporaryMark = TemporaryFileMark;
constexpr std::size_t kTemporaryDigits = 12;

QString TemporaryNameOf(const QString& target)
{
    QString name = target + QLatin1String(kTemporaryMark.data(), static_cast<qsizetype>(kTemporaryMark.size()));
    for (std::size_t i = 0; i < kTemporaryDigits; ++i)
        name += QLatin1Char("0123456789abcdef"[QRandomGenerator::global()->bounded(16)]);
    return name;
}

// The target a temporary's file name belongs to; empty when it is none.
std::string_view TargetOfTemporary(std::string_view fileName)
{
    const std::size_t suffix = kTemporaryMark.size() + kTemporaryDigits;
    if (fileName.size() <= suffix)
        return {};
    const std::string_view target = fileName.substr(0, fileName.size() - suffix);
    return IsTemporaryFileOf(fileName, target) ? target : std::string_view();
}

// The faults found before anything is written: a folder of the file's name,
// or a file that may not be written in a folder that may (where the folder
// may not be written either, creating the temporary names the folder).
WriteFault FaultOfTarget(const QString& target)
{
    const QFileInfo file(target);
    if (file.isDir())
        return WriteFault::FolderInTheWay;
    if (IsReadOnlyFileInWritableFolder(file))
        return WriteFault::ReadOnlyFile;
    return WriteFault::None;
}

// Creates a new temporary beside the target; its name in `temporary`. It
// takes the permissions of the file it replaces before any byte is in it, so
// that a store only its owner may read is never readable by others through
// its temporary.
WriteFault CreateTemporaryOf(const QString& target, QFile& file, QString& temporary)
{
    for (int attempt = 0;; ++attempt) {
        temporary = TemporaryNameOf(target);
        file.setFileName(temporary);
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // A name already taken (48 random bits: hardly ever) is worth another
        // try. Any other failure fails the same way again, and the system's
        // error of the last try is the reason: nothing may come between.
        if (attempt == 3)
            return WriteFaultOfFailedStep(target);
    }
    TakeOverPermissions(file, target);
    return WriteFault::None;
}

// Writes a new temporary beside the target with what `write` puts there and
// puts it on the disk; its name in `temporary`. On a fault none is left.
WriteFault WriteTemporaryOf(const QString& target, const std::function<bool(QIODevice&)>& write, QString& temporary)
{
    QFile file;
    if (const WriteFault fault = CreateTemporaryOf(target, file, temporary); fault != WriteFault::None)
        return fault;
    // The bytes sit in the device's buffer until flushed: a flush that falls
    // short (a full disk) is a failure, not a cut file.
    errno = 0;
    bool written = write(file) && file.flush() && SyncFile(file);
    if (written) {
        file.close();
        written = file.error() == QFileDevice::NoError;
    }
    if (!written) {
        const WriteFault fault = WriteFaultOfFailedStep(target);
        // QFile::remove() gives up when closing fails, as it does on a full disk.
        file.close();
        QFile::remove(temporary);
        return fault == WriteFault::None ? WriteFault::Other : fault;
    }
    return WriteFault::None;
}

// Renames the temporary over the target; on failure the reason, and the
// temporary stays where it is.
WriteFault RenameTemporaryOver(const QString& temporary, const QString& target)
{
    errno = 0;
    if (RenameOver(temporary, target))
        return WriteFault::None;
    const WriteFault fault = WriteFaultOfFailedStep(target);
    return fault == WriteFault::None ? WriteFault::Other : fault;
}

// Renames the temporary over the target; on failure the reason, and the
// temporary is gone.
WriteFault ReplaceByTemporary(const QString& temporary, const QString& target)
{
    const WriteFault fault = RenameTemporaryOver(temporary, target);
    if (fault != WriteFault::None)
        QFile::remove(temporary);
    return fault;
}

} // namespace

bool IsReadOnlyFileInWritableFolder(const QFileInfo& file)
{
    return file.exists() && !file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

WriteFault WriteFileSafely(const std::string& path, const std::function<bool(QIODevice&)>& write)
{
    const QString target = NativePathToQString(path);
    if (const WriteFault fault = FaultOfTarget(target); fault != WriteFault::None)
        return fault;
    QString temporary;
    if (const WriteFault fault = WriteTemporaryOf(target, write, temporary); fault != WriteFault::None)
        return fault;
    return ReplaceByTemporary(temporary, target);
}

namespace {

// One file of a set on its way: where it goes, where it waits, its size.
struct SetMember {
    QString Target;
    QString Temporary;
    qint64 Size = 0;
};

// The record: a line that says what it is, a line per file with the size of
// the new file and its temporary's name (UTF-8: the program's own names are
// ASCII), and an end line that shows it whole.
constexpr std::string_view kRecordTitle = "Saldivo ersetzt diese Dateien als Satz:";
constexpr std::string_view kRecordEnd = "Ende";
// A record is a few lines; a larger file of its name is none.
constexpr qint64 kRecordMaxBytes = 64 * 1024;

std::function<bool(std::size_t)>& Interruption()
{
    static std::function<bool(std::size_t)> interruption;
    return interruption;
}

bool Interrupted(std::size_t renamed)
{
    return Interruption() && Interruption()(renamed);
}

TextLines RecordLines(const std::vector<SetMember>& members)
{
    TextLines lines = {std::string(kRecordTitle)};
    for (const SetMember& member : members)
        lines.push_back(std::to_string(member.Size) + " " + QFileInfo(member.Temporary).fileName().toStdString());
    lines.emplace_back(kRecordEnd);
    return lines;
}

// The record goes on the disk, and with it the names of the temporaries,
// before the first rename: the next start must find what it names.
bool WriteRecord(const QDir& folder, const std::vector<SetMember>& members)
{
    QFile file(folder.filePath(QString::fromLatin1(SetRecordName)));
    errno = 0;
    bool opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    // What has the record's name now is a record of the program's form that
    // named other files (nothing else gets past FinishFileSetIn): it is
    // made anew, and a failure is that of the second try.
    if (!opened) {
        QFile::remove(file.fileName());
        errno = 0;
        opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    bool written = opened && WriteTextLines(file, RecordLines(members)) && file.flush() && SyncFile(file);
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (written)
        SyncFolder(folder.path());
    return written;
}

// What stands at the record's name, and the record's lines when it is in the
// record's form: a file of its own (no link) that begins with the title line.
struct RecordEntry {
    enum Kind { Absent, Folder, OtherEntry, Record } What = Absent;
    TextLines Lines;
};

RecordEntry ReadRecordEntry(const QString& record)
{
    // A link is judged as itself, wherever it leads or leads nowhere: it is
    // none of the program's.
    const QFileInfo entry(record);
    if (entry.isSymLink())
        return {RecordEntry::OtherEntry, {}};
    if (!entry.exists())
        return {RecordEntry::Absent, {}};
    if (entry.isDir())
        return {RecordEntry::Folder, {}};
    // A pipe is never opened: reading it would wait for a writer.
    if (!entry.isFile())
        return {RecordEntry::OtherEntry, {}};
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {RecordEntry::OtherEntry, {}};
    const QByteArray bytes = file.read(kRecordMaxBytes + 1);
    if (bytes.size() > kRecordMaxBytes)
        return {RecordEntry::OtherEntry, {}};
    TextLines lines = SplitTextLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A record cut short in its first line, by the end of the program or by
    // a power cut that left zeros where the system had not put its bytes
    // yet, is still the program's.
    const bool zeros = std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == '\0'; });
    const bool titleCutShort = lines.size() == 1 && kRecordTitle.substr(0, lines.front().size()) == lines.front();
    if (!zeros && !titleCutShort && (lines.empty() || lines.front() != kRecordTitle))
        return {RecordEntry::OtherEntry, {}};
    return {RecordEntry::Record, std::move(lines)};
}

bool IsWholeRecord(const TextLines& lines)
{
    return lines.size() >= 2 && lines.back() == kRecordEnd;
}

// The files a whole record names, or nothing when a line of it is none the
// program writes.
std::optional<std::vector<SetMember>> MembersOfRecord(const QDir& folder, const TextLines& lines)
{
    std::vector<SetMember> members;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            return std::nullopt;
        SetMember member;
        const auto [end, error] = std::from_chars(line.data(), line.data() + blank, member.Size);
        const std::string_view name = line.substr(blank + 1);
        const std::string_view target = TargetOfTemporary(name);
        // Only a name in the folder itself: a record never reaches beyond it.
        if (error != std::errc() || end != line.data() + blank || target.empty() ||
            name.find_first_of("/\\") != std::string_view::npos)
            return std::nullopt;
        member.Target = folder.filePath(QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size())));
        member.Temporary = folder.filePath(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        members.push_back(member);
    }
    return members;
}

// The record names the files of the set, each once and in the set's order,
// and each by a temporary that is a file of its own or is gone (renamed
// already): a link or a folder of a temporary's name the program never made.
bool IsRecordOfSet(const std::vector<SetMember>& members, const QStringList& fileNames)
{
    if (members.size() != static_cast<std::size_t>(fileNames.size()))
        return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (QFileInfo(members[i].Target).fileName() != fileNames[static_cast<qsizetype>(i)])
            return false;
        const QFileInfo temporary(members[i].Temporary);
        if (temporary.isSymLink() || (temporary.exists() && !temporary.isFile()))
            return false;
    }
    return true;
}

enum class MemberState {
    Waiting,  // the complete temporary still waits for its rename
    Replaced, // renamed: the target is the new file
    Lost,     // neither: something else changed the files since
};

MemberState StateOf(const SetMember& member)
{
    const QFileInfo temporary(member.Temporary);
    if (temporary.exists())
        return temporary.isFile() && temporary.size() == member.Size ? MemberState::Waiting : MemberState::Lost;
    const QFileInfo target(member.Target);
    return target.isFile() && target.size() == member.Size ? MemberState::Replaced : MemberState::Lost;
}

// The name of the file in its folder, as the caller's paths spell names.
std::string FileNameOf(const QString& path)
{
    return NativePath(QFileInfo(path).fileName());
}

UnfinishedFileSet FinishOrUndo(const QDir& folder, const QString& record, const std::vector<SetMember>& members)
{
    std::vector<MemberState> states;
    for (const SetMember& member : members)
        states.push_back(StateOf(member));
    const auto any = [&states](MemberState state) { return std::find(states.begin(), states.end(), state) != states.end(); };
    // With nothing renamed yet, the old set is whole: keep it.
    if (any(MemberState::Lost) && !any(MemberState::Replaced)) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (states[i] == MemberState::Waiting)
                QFile::remove(members[i].Temporary);
        }
        QFile::remove(record);
        return {};
    }
    // What keeps a file from being replaced (a folder in its way, a
    // read-only file, on Windows a file another program holds open) is
    // found before any rename, as the write finds it before its first: a set
    // none of whose files was replaced yet stays the old one whole meanwhile.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (states[i] != MemberState::Waiting)
            continue;
        WriteFault fault = FaultOfTarget(members[i].Target);
        if (fault == WriteFault::None)
            fault = FaultOfHeldFile(members[i].Target);
        if (fault != WriteFault::None)
            return {fault, FileNameOf(members[i].Target)};
    }
    // A rename that fails stops the rest: the record and every temporary not
    // yet renamed stay as they are, for the record is all that can still
    // make the set whole. Removing a temporary here would leave the files of
    // two transfers side by side for good.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (states[i] != MemberState::Waiting)
            continue;
        if (const WriteFault fault = RenameTemporaryOver(members[i].Temporary, members[i].Target);
            fault != WriteFault::None) {
            SyncFolder(folder.path());
            return {fault, FileNameOf(members[i].Target)};
        }
    }
    SyncFolder(folder.path());
    QFile::remove(record);
    return {};
}

UnfinishedFileSet FinishFileSetIn(const QDir& folder, const QStringList& fileNames)
{
    const QString record = folder.filePath(QString::fromLatin1(SetRecordName));
    const RecordEntry entry = ReadRecordEntry(record);
    switch (entry.What) {
    case RecordEntry::Absent:
        return {};
    case RecordEntry::Folder:
        return {WriteFault::None, {}, SetRecordInTheWay::Folder};
    case RecordEntry::OtherEntry:
        return {WriteFault::None, {}, SetRecordInTheWay::OtherEntry};
    case RecordEntry::Record:
        break;
    }
    // Cut short while it was written: nothing was renamed after it.
    if (!IsWholeRecord(entry.Lines)) {
        QFile::remove(record);
        return {};
    }
    const auto members = MembersOfRecord(folder, entry.Lines);
    if (members && IsRecordOfSet(*members, fileNames))
        return FinishOrUndo(folder, record, *members);
    // No record of this set: it finishes nothing, and stays as it is.
    return {};
}

} // namespace

FileSetFault WriteTextFileSet(const std::vector<FileOfSet>& files)
{
    std::vector<SetMember> members;
    for (const FileOfSet& file : files)
        members.push_back({NativePathToQString(file.Path), QString(), 0});
    if (members.empty())
        return {};
    const QDir folder = QFileInfo(members.front().Target).absoluteDir();
    QStringList fileNames;
    for (const SetMember& member : members)
        fileNames.append(QFileInfo(member.Target).fileName());
    // One record at a time: the record of a set an earlier write left
    // unfinished is all that can make that set whole, and this set's record
    // would take its place. That set is finished first, and while it cannot
    // be, nothing of this one is written. Nor while something not of the
    // program's has the record's name: the record would replace it.
    const UnfinishedFileSet earlier = FinishFileSetIn(folder, fileNames);
    if (earlier.RecordInTheWay != SetRecordInTheWay::None) {
        const WriteFault fault =
            earlier.RecordInTheWay == SetRecordInTheWay::Folder ? WriteFault::FolderInTheWay : WriteFault::Other;
        return {fault, 0, 0, {}, earlier.RecordInTheWay};
    }
    if (earlier.Fault != WriteFault::None)
        return {earlier.Fault, 0, 0, earlier.FileName};
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (const WriteFault fault = FaultOfTarget(members[i].Target); fault != WriteFault::None)
            return {fault, i, 0, {}};
    }

    const auto removeTemporaries = [&members] {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!members[i].Temporary.isEmpty())
                QFile::remove(members[i].Temporary);
        }
    };
    // Files of the same lines are joined into their bytes once; bytes given
    // are written as they are.
    const TextLines* joinedLines = nullptr;
    std::string joined;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SetMember& member = members[i];
        if (files[i].Lines && files[i].Lines != joinedLines) {
            joined = JoinTextLines(*files[i].Lines);
            joinedLines = files[i].Lines;
        }
        const std::string& bytes = files[i].Lines ? joined : *files[i].Bytes;
        const WriteFault fault = WriteTemporaryOf(
            member.Target, [&bytes](QIODevice& device) { return WriteBytes(device, bytes); }, member.Temporary);
        if (fault != WriteFault::None) {
            member.Temporary.clear();
            removeTemporaries();
            return {fault, i, 0, {}};
        }
        // All of the bytes are in it, or the write failed.
        member.Size = static_cast<qint64>(bytes.size());
    }
    // A file another program holds open is found here, while every old file
    // is still in place, not by a rename after the others were replaced.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (const WriteFault fault = FaultOfHeldFile(members[i].Target); fault != WriteFault::None) {
            removeTemporaries();
            return {fault, i, 0, {}};
        }
    }

    const QString record = folder.filePath(QString::fromLatin1(SetRecordName));
    if (!WriteRecord(folder, members)) {
        const WriteFault fault = WriteFaultOfFailedStep(record);
        QFile::remove(record);
        removeTemporaries();
        return {fault == WriteFault::None ? WriteFault::Other : fault, 0, 0, {}};
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (Interrupted(i))
            return {WriteFault::Other, i, i, {}};
        // A rename refused although the file could be replaced a moment
        // before leaves the set mixed: the record stays, and with it the
        // temporaries still waiting, so that the next start or the next set
        // written here finishes it.
        if (const WriteFault fault = RenameTemporaryOver(members[i].Temporary, members[i].Target);
            fault != WriteFault::None) {
            SyncFolder(folder.path());
            return {fault, i, i, {}};
        }
    }
    if (Interrupted(members.size()))
        return {WriteFault::Other, members.size() - 1, members.size(), {}};
    SyncFolder(folder.path());
    QFile::remove(record);
    return {};
}

UnfinishedFileSet FinishInterruptedFileSet(const std::string& folder, const std::vector<std::string>& fileNames)
{
    QStringList names;
    for (const std::string& name : fileNames)
        names.append(NativePathToQString(name));
    return FinishFileSetIn(QDir(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder)), names);
}

void SetFileSetInterruption(std::function<bool(std::size_t renamed)> interruption)
{
    Interruption() = std::move(interruption);
}

bool IsTemporaryFileOf(std::string_view fileName, std::string_view target)
{
    if (fileName.size() != target.size() + kTemporaryMark.size() + kTemporaryDigits ||
        fileName.substr(0, target.size()) != target || fileName.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    const std::string_view digits = fileName.substr(target.size() + kTemporaryMark.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(std::string_view fileName)>& isOwnFile)
{
    const QDir dir(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder));
    // The temporaries a record still there names are what finishes its set:
    // they are no leftovers.
    // Those of a record of another set are kept as well: it is left as it
    // stands, and with it what it names.
    QStringList named;
    const RecordEntry record = ReadRecordEntry(dir.filePath(QString::fromLatin1(SetRecordName)));
    if (record.What == RecordEntry::Record && IsWholeRecord(record.Lines)) {
        if (const auto members = MembersOfRecord(dir, record.Lines)) {
            for (const SetMember& member : *members)
                named.append(QFileInfo(member.Temporary).fileName());
        }
    }
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& candidate : candidates) {
        const std::string name = NativePath(candidate);
        const std::string_view target = TargetOfTemporary(name);
        if (!target.empty() && isOwnFile(target) && !named.contains(candidate))
            QFile::remove(dir.filePath(candidate));
    }
}
