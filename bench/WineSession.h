#pragma once
// Wine as the cross build's tests run it, for the Windows rows: the cross
// build (build-windows/) and the values its CMake cache holds, paths as the
// Windows programs see them, Wine's environment, commands run to their end,
// and a session of Wine's services kept for a benchmark.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

// The cross build whose saldivo.exe and plain window the Windows rows start.
inline const QString kWindowsBuild = QStringLiteral(SALDIVO_WINDOWS_BUILD);
// Part of the window's title that both windows carry, plain ASCII for xdotool's pattern.
inline const QString kTitlePattern = QStringLiteral("Krankenkassen beim Wechsel");
// How long a program under Wine may take to show a window, or a command to end.
constexpr int kWindowSeconds = 120;

// A value of the cross build's CMake cache, empty when it is not there.
QString CacheValue(const QString& name);

// The path as a Windows program under Wine reaches it: drive Z: is the root.
QString WindowsPath(const std::string& path);

// Wine as the cross build's tests run it: its own prefix, Qt's DLLs on the
// path, and Qt's Windows platform, whose windows Wine makes X windows; and
// the CUPS server whose printers Wine offers, where one is given.
QProcessEnvironment WineEnvironment(const QString& cupsServer = {});

// Runs a command to its end; its exit code, or -1 when it did not end in time.
int Run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(), QByteArray* output = nullptr);

// Wine's services started once and kept for a benchmark, as on a running
// Windows, so that no measured start pays for them; ended with the benchmark
// (the wineserver's "-k" ends them with it).
class WineSession {
public:
    explicit WineSession(const QString& cupsServer = {});
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

private:
    QString cupsServer_;
};
