#include "platform/core/SafeWrite.h"

#include "platform/core/NativePath.h"
#include "platform/core/TemporaryFile.h"

#include <QFile>

namespace {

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
