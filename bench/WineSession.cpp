#include "bench/WineSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>

namespace {

// Debian's wineserver keeps its socket in a folder of its own under the
// temporary folder, "wine-XXXXXX" holding "server-<device>-<inode of the
// prefix>", and leaves the folder behind when it ends: those of the
// benchmark's prefix go once its server has ended.
void RemoveWineserverFolders()
{
    struct stat prefix {};
    if (::stat(QFile::encodeName(kWindowsBuild + QStringLiteral("/wineprefix")).constData(), &prefix) != 0)
        return;
    const QString server = QStringLiteral("server-%1-%2")
                               .arg(static_cast<qulonglong>(prefix.st_dev), 0, 16)
                               .arg(static_cast<qulonglong>(prefix.st_ino), 0, 16);
    const QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList({QStringLiteral("wine-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo(temporary.filePath(name + QLatin1Char('/') + server)).isDir())
            QDir(temporary.filePath(name)).removeRecursively();
    }
}

} // namespace

QString CacheValue(const QString& name)
{
    QFile cache(kWindowsBuild + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = name.toUtf8() + ':';
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    }
    return {};
}

QString WindowsPath(const std::string& path)
{
    return QStringLiteral("Z:") + QString::fromStdString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QProcessEnvironment WineEnvironment(const QString& cupsServer)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList dllDirs = CacheValue(QStringLiteral("SALDIVO_DLL_DIRS")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& dir : dllDirs)
        dir.prepend(QStringLiteral("Z:"));
    environment.insert(QStringLiteral("WINEPATH"), dllDirs.join(QLatin1Char(';')));
    environment.insert(QStringLiteral("WINEPREFIX"), kWindowsBuild + QStringLiteral("/wineprefix"));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!cupsServer.isEmpty())
        environment.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    return environment;
}

int Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment, QByteArray* output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kWindowSeconds * 1000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

WineSession::WineSession(const QString& cupsServer) : cupsServer_(cupsServer)
{
    Run(QStringLiteral("wineserver"), {QStringLiteral("-p")}, WineEnvironment(cupsServer_));
    Run(CacheValue(QStringLiteral("SALDIVO_WINE64")), {QStringLiteral("wineboot")}, WineEnvironment(cupsServer_));
}

WineSession::~WineSession()
{
    Run(QStringLiteral("wineserver"), {QStringLiteral("-k")}, WineEnvironment(cupsServer_));
    RemoveWineserverFolders();
}
