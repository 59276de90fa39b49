#include "platform/core/FileSetRecord.h"

#include "platform/core/FileReplace.h"
#include "platform/core/NativePath.h"
#include "platform/core/TemporaryFile.h"
#include "platform/core/TextFile.h"
#include "platform/core/TextLineSplitter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The record: a line that says what it is, a line per file with the size of
// the new file and its temporary's name (UTF-8: the program's own names are
// ASCII), and an end line that shows it whole.
constexpr std::string_view kRecordTitle = "Saldivo ersetzt diese Dateien als Satz:";
constexpr std::string_view kRecordEnd = "Ende";
// A record is a few lines; a larger file of its name is none.
constexpr qint64 kRecordMaxBytes = 64 * 1024;

TextLines RecordLines(const std::vector<SetMember>& members)
{
    TextLines lines = {std::string(kRecordTitle)};
    for (const SetMember& member : members)
        lines.push_back(std::to_string(member.Size) + " " + QFileInfo(member.Temporary).fileName().toStdString());
    lines.emplace_back(kRecordEnd);
    return lines;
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

} // namespace

bool WriteSetRecord(const QDir& folder, const std::vector<SetMember>& members)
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

UnfinishedFileSet FinishInterruptedFileSet(const std::string& folder, const std::vector<std::string>& fileNames)
{
    QStringList names;
    for (const std::string& name : fileNames)
        names.append(NativePathToQString(name));
    return FinishFileSetIn(QDir(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder)), names);
}

QStringList TemporariesNamedBySetRecord(const QDir& folder)
{
    QStringList named;
    const RecordEntry record = ReadRecordEntry(folder.filePath(QString::fromLatin1(SetRecordName)));
    if (record.What == RecordEntry::Record && IsWholeRecord(record.Lines)) {
        if (const auto members = MembersOfRecord(folder, record.Lines)) {
            for (const SetMember& member : *members)
                named.append(QFileInfo(member.Temporary).fileName());
        }
    }
    return named;
}
