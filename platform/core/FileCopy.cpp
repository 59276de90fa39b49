#include "platform/core/FileCopy.h"

#include "platform/core/BlockRead.h"
#include "platform/core/NativePath.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/TextFile.h"

#include <QFile>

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

FileCopy AppendFileSafely(const std::string& from, const std::string& to, const TextLines& heading)
{
    QFile source(NativePathToQString(from));
    if (!PathExists(from))
        return {CopyResult::NoSource};
    if (!OpenRegularFile(source))
        return {CopyResult::Unreadable};
    // A folder in the way is told when the write fails, as for any file; a
    // file that cannot be read must not be replaced by what would follow it.
    QFile kept(NativePathToQString(to));
    const bool keptExists = FileExists(to);
    if (keptExists && !OpenRegularFile(kept))
        return {CopyResult::TargetUnreadable};
    bool keptRead = true;
    bool sourceRead = true;
    const WriteFault fault = WriteFileSafely(to, [&](QIODevice& target) {
        TextLines lines = heading;
        if (keptExists) {
            const BlockCopy old = CopyBlocks(kept, target);
            // Windows renames nothing over a file the program holds open.
            kept.close();
            keptRead = old.Read;
            if (!old.Read || !old.Written)
                return false;
            if (!old.Empty) {
                lines.insert(lines.begin(), "");
                if (old.Last != '\r' && old.Last != '\n')
                    lines.insert(lines.begin(), "");
            }
        }
        const BlockCopy copy = WriteTextLines(target, lines) ? CopyBlocks(source, target) : BlockCopy{true, false};
        sourceRead = copy.Read;
        return copy.Read && copy.Written;
    });
    if (!keptRead)
        return {CopyResult::TargetUnreadable};
    return FileCopyOf(sourceRead, fault);
}
