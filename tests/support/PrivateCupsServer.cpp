#include "support/PrivateCupsServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

PrivateCupsServer::PrivateCupsServer()
    : folder_(QDir::tempPath() + QStringLiteral("/saldivo-cups-XXXXXX"))
{
    cupsd_ = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
    if (cupsd_.isEmpty())
        cupsd_ = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd_.isEmpty() || !folder_.isValid())
        return;
    const QString root = folder_.path();
    // A printer's filters run as the user lp, who must reach the spool; the
    // socket's own folder is this user's alone.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"conf", "log", "spool/tmp", "cache", "state", "socket"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(root + QStringLiteral("/socket"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Write(QStringLiteral("conf/cups-files.conf"),
          QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                         "StateDir %1/state\nPrintcap %1/printcap\nAccessLog %1/log/access_log\n"
                         "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
              .arg(root));
    Write(QStringLiteral("conf/cupsd.conf"),
          QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel info\nDefaultPolicy open\n"
                         "<Policy open>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
              .arg(Socket()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    server_.setProcessEnvironment(environment);
    server_.setProcessChannelMode(QProcess::ForwardedChannels);
    server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start(cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                           QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
    if (!server_.waitForStarted())
        return;
    for (int i = 0; i < 100 && server_.state() == QProcess::Running; ++i) {
        if (Client(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running"))
            return;
        QThread::msleep(100);
    }
}

PrivateCupsServer::~PrivateCupsServer()
{
    if (server_.state() == QProcess::Running) {
        server_.terminate();
        if (!server_.waitForFinished(10000))
            server_.kill();
        server_.waitForFinished();
    }
}

QString PrivateCupsServer::Socket() const
{
    return folder_.path() + QStringLiteral("/socket/cups.sock");
}

QString PrivateCupsServer::LogFolder() const
{
    return folder_.path() + QStringLiteral("/log");
}

QString PrivateCupsServer::ErrorLog() const
{
    QFile log(LogFolder() + QStringLiteral("/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

QString PrivateCupsServer::Printers() const
{
    return QString::fromLocal8Bit(Client(QStringLiteral("lpstat"), {QStringLiteral("-e")}));
}

void PrivateCupsServer::AddPrinter(const QString& name, const QString& device, const QString& description) const
{
    QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-v"), device, QStringLiteral("-E")};
    if (!description.isEmpty())
        arguments << QStringLiteral("-P") << description;
    Client(QStringLiteral("lpadmin"), arguments);
}

void PrivateCupsServer::Write(const QString& name, const QString& text) const
{
    QFile file(folder_.path() + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toLocal8Bit());
}

QByteArray PrivateCupsServer::Client(const QString& program, const QStringList& arguments) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    if (!client.waitForFinished(30000))
        client.kill();
    return client.readAllStandardOutput() + client.readAllStandardError();
}
