#pragma once
// What every message box of the program shows the same way: its caption, and
// the texts the tests build from paths and names.

#include "support/FormDriver.h"

#include <QString>
#include <string>

inline const QString kCaption = U("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten");

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
