#include "platform/core/FileSet.h"

#include "platform/core/FileReplace.h"
#include "platform/core/NativePath.h"
#include "platform/core/TemporaryFile.h"
#include "platform/core/TextFile.h"
#include "platform/core/TextLineSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

std::function<bool(std::size_t)>& Interruption()
{
    static std::function<bool(std::size_t)> interruption;
    return interruption;
}

bool Interrupted(std::size_t renamed)
{
    return Interruption() && Interruption()(renamed);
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
    if (!WriteSetRecord(folder, members)) {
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

void SetFileSetInterruption(std::function<bool(std::size_t renamed)> interruption)
{
    Interruption() = std::move(interruption);
}
