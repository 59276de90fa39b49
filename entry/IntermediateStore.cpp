#include "entry/IntermediateStore.h"

#include "entry/EntryMessages.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileMessages.h"
#include "platform/core/NativePath.h"
#include "platform/core/TextFile.h"

std::string StoreFilePath(const std::string& dataDir)
{
    return dataDir + StoreFileName;
}

std::string OldStoreFilePath(const std::string& dataDir)
{
    return dataDir + OldStoreFileName;
}

StoreFileLoad LoadStoreFile(const std::string& dataDir, const TextLines& fundList)
{
    StoreFileLoad load;
    const std::string path = StoreFilePath(dataDir);
    if (!PathExists(path)) {
        load.StoreList = TextLines(fundList.size());
        load.State.Saved = load.StoreList;
        return load;
    }
    StoreFilePlacer placer(fundList);
    const TextRead read = StreamTextFile(
        path, [&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); },
        /*skipUtf8Bom=*/true, [&placer] { placer.BlockDone(); });
    if (read == TextRead::Unreadable) {
        load.Refusal = FileReadErrorMessage(path);
        return load;
    }
    if (read == TextRead::TextAfterNul) {
        load.Refusal = StoreFileNulMessage(path);
        return load;
    }
    load.State.ReadAt = QDateTime::currentDateTime();
    PlacedStoreFile placed = std::move(placer).Result();
    load.StoreList = std::move(placed.StoreList);
    load.State.Saved = load.StoreList;
    load.State.HoldsDroppedLines = placed.DroppedCount > 0;
    if (load.State.HoldsDroppedLines)
        load.Notice = DroppedLinesNotice(path, OldStoreFilePath(dataDir), placed);
    return load;
}

namespace {

// The line above a store file's lines in BNWZW.ALT, which tells the clerk
// the start that read them: "=== BNWZW.TMP, gelesen beim Start am 17.12.2026
// um 09:05:30 Uhr ===". A store line begins with a running number, so the
// heading is never taken for one.
std::string KeptStoreFileHeading(const QDateTime& readAt)
{
    return "=== " + std::string(StoreFileName) + ", gelesen beim Start am " +
           readAt.toString(QStringLiteral("dd.MM.yyyy")).toStdString() + " um " +
           readAt.toString(QStringLiteral("HH:mm:ss")).toStdString() + " Uhr ===";
}

// The store file as it is now, added to BNWZW.ALT before the save replaces
// it without the lines the store list did not take. Each start's file is
// added under its own heading: a clerk who starts again before looking at
// the lines of an earlier start must still find them. The message when it
// could not be kept: the save must then not go on.
std::optional<QString> KeepOldStoreFile(const std::string& dataDir, const QDateTime& readAt)
{
    const std::string path = StoreFilePath(dataDir);
    const std::string oldPath = OldStoreFilePath(dataDir);
    const QString unchanged = StoreFileUnchanged(path);
    const FileCopy copy = AppendFileSafely(path, oldPath, {KeptStoreFileHeading(readAt)});
    switch (copy.Result) {
    case CopyResult::Copied:
    case CopyResult::NoSource: // gone meanwhile: nothing left to keep
        return std::nullopt;
    case CopyResult::Unreadable:
        return FileReadErrorMessage(path) + unchanged;
    case CopyResult::TargetUnreadable:
        return FileReadErrorMessage(oldPath) + unchanged;
    case CopyResult::WriteFailed:
        break;
    }
    return FileWriteErrorMessage(oldPath, copy.Fault) + unchanged;
}

} // namespace

std::optional<QString> SaveStoreFile(const std::string& dataDir, const TextLines& storeList,
                                     StoreFileState& state)
{
    if (state.HoldsDroppedLines) {
        if (auto failure = KeepOldStoreFile(dataDir, state.ReadAt))
            return failure;
        // Kept once for this start: a later save, after this one failed,
        // must not add the same lines again.
        state.HoldsDroppedLines = false;
    }
    const std::string path = StoreFilePath(dataDir);
    const WriteFault fault = WriteTextFile(path, storeList);
    if (fault != WriteFault::None)
        return FileWriteErrorMessage(path, fault);
    state.Saved = storeList;
    return std::nullopt;
}

bool HoldsUnsavedLines(const TextLines& storeList, const StoreFileState& state)
{
    return storeList != state.Saved;
}
