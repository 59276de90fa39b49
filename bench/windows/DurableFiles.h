#pragma once
// The floor of the print dialog's Windows row writes what the program's
// transfer writes before its dialog, as durably and by plain means: the store
// file through a temporary put on the disk and renamed over it; the export
// files each through such a temporary, then a record of the set written and
// put on the disk, the renames, and the record removed. Each rename returns
// only when it is on the disk, as the program's do.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class DurableFiles {
public:
    // The files by their names in the folder: the store file, then the export files.
    DurableFiles(const QString& folder, const QStringList& names);

    // Writes every file again with the bytes it had at the first call, when
    // the program's transfer had written them. False when anything failed.
    bool Write();

private:
    struct File {
        QString Path;
        QString Temporary;
        QByteArray Bytes;
    };

    bool ReadOnce();

    QString folder_;
    QStringList names_;
    std::vector<File> files_;
    QString record_;
    QByteArray recordBytes_;
};
