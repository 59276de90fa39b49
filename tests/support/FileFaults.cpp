#include "support/FileFaults.h"

#include <QDir>
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

FolderContents ContentsOf(const std::string& folder)
{
    FolderContents contents;
    const QDir dir(QString::fromStdString(folder));
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        std::string bytes = entry.isDir() ? "<folder>" : "<no regular file>";
        if (entry.isFile()) {
            QFile file(entry.filePath());
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + entry.filePath().toStdString());
            bytes = file.readAll().toStdString();
        }
        contents[entry.fileName().toStdString()] = std::move(bytes);
    }
    return contents;
}

FolderContents ContentsBesideLock(const std::string& folder)
{
    FolderContents contents = ContentsOf(folder);
    if (contents.erase("BNWZW.LCK") != 1)
        ADD_FAILURE() << "the open window holds no lock file in " << folder;
    return contents;
}
