#pragma once
// The message of a file that cannot be written, as the user reads it: the
// sentence that names the file, then the reason and what to do. Written out
// by hand (UTF-8).

#include <QString>
#include <string>

inline constexpr const char* kDiskFullAdvice =
    "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut.";
inline constexpr const char* kNoPermissionAdvice =
    "Ihnen fehlt das Recht, in diesen Ordner zu schreiben. Lassen Sie sich das Schreibrecht für den Ordner geben "
    "und versuchen Sie es erneut.";
inline constexpr const char* kFolderInTheWayAdvice =
    "An ihrer Stelle steht ein Ordner mit demselben Namen. Benennen Sie den Ordner um oder verschieben Sie ihn und "
    "versuchen Sie es erneut.";
inline constexpr const char* kReadOnlyAdvice =
    "Der Datenträger ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es erneut.";
inline constexpr const char* kOtherWriteFaultAdvice =
    "Prüfen Sie, ob der Ordner vorhanden und erreichbar ist (etwa das Netzlaufwerk verbunden), und versuchen Sie "
    "es erneut.";

// path: an ASCII path, as the tests' temporary folders have.
inline QString WriteFaultMessage(const std::string& path, const char* advice)
{
    return QString::fromStdString("Die Datei " + path + " kann nicht geschrieben werden. ") + QString::fromUtf8(advice);
}

// What follows the message when one of the three export files cannot be
// written: none of them is (for billing month 03/2012 and 01/2012).
inline const QString kExportSetNotWritten212 = QString::fromUtf8(
    "\n\nDie Dateien BNW-212, BNS-212 und BNV-212 für Kassiro wurden deshalb nicht geschrieben; die bisherigen sind "
    "unverändert. Es wurden keine Vorträge an Kassiro übergeben.");
inline const QString kExportSetNotWritten1211 = QString::fromUtf8(
    "\n\nDie Dateien BNW-1211, BNS-1211 und BNV-1211 für Kassiro wurden deshalb nicht geschrieben; die bisherigen "
    "sind unverändert. Es wurden keine Vorträge an Kassiro übergeben.");
