#pragma once
// A CUPS server of a test's or a benchmark's own, which CUPS_SERVER leads a
// process to: its own configuration, spool, logs and socket in a fresh
// folder, no network port, no announcements, no D-Bus (where cupsd would
// register its printers' colour profiles), no default printer, and stopped
// when it goes, or when the process that started it ends however it ends.
// The machine's CUPS server, its printers and its default printer are never
// asked or changed. Everyone who reaches the socket may add printers, so the
// socket lies in a folder only this user can open. Linux only.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateCupsServer {
public:
    // A device nothing is ever sent to: a raw queue on it is listed like any
    // printer and needs no driver and no backend that runs, so that the
    // server works without root as well.
    static constexpr const char* NowhereDevice = "socket://127.0.0.1:9";

    // Starts cupsd and waits until it answers (at most ten seconds).
    PrivateCupsServer();
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    bool Installed() const { return !cupsd_.isEmpty(); }
    bool Running() const { return server_.state() == QProcess::Running; }
    // The server's socket, for CUPS_SERVER.
    QString Socket() const;
    // Where its logs are, and what its error log says.
    QString LogFolder() const;
    QString ErrorLog() const;

    // The printers the server lists, one name a line.
    QString Printers() const;

    // A printer, enabled and taking jobs, on the device given, described by
    // the PPD file given, if any.
    void AddPrinter(const QString& name, const QString& device = QLatin1String(NowhereDevice),
                    const QString& description = {}) const;

private:
    void Write(const QString& name, const QString& text) const;
    // A CUPS command run against this server alone; its output.
    QByteArray Client(const QString& program, const QStringList& arguments) const;

    QTemporaryDir folder_;
    QString cupsd_;
    QProcess server_;
};
