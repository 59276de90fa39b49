#include "platform/core/LeftoverTemporaries.h"

#include "platform/core/FileSetRecord.h"
#include "platform/core/NativePath.h"
#include "platform/core/TemporaryFile.h"

#include <QDir>
#include <QFile>

void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(std::string_view fileName)>& isOwnFile)
{
    const QDir dir(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder));
    // The temporaries a record still there names are what finishes its set:
    // they are no leftovers.
    // Those of a record of another set are kept as well: it is left as it
    // stands, and with it what it names.
    const QStringList named = TemporariesNamedBySetRecord(dir);
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& candidate : candidates) {
        const std::string name = NativePath(candidate);
        const std::string_view target = TargetOfTemporary(name);
        if (!target.empty() && isOwnFile(target) && !named.contains(candidate))
            QFile::remove(dir.filePath(candidate));
    }
}
