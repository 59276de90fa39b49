// The manifest of the Linux build's manifest test: the one in the source tree.
#include "support/ProgramsManifest.h"

#include <QFile>

QByteArray ProgramsManifest()
{
    QFile file(QStringLiteral(SALDIVO_MANIFEST));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
