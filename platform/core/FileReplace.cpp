#include "platform/core/FileReplace.h"

bool IsReadOnlyFileInWritableFolder(const QFileInfo& file)
{
    return file.exists() && !file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}
