#pragma once
// The caption every message and question box of the program carries.

#include <QString>

inline const QString kCaption = QStringLiteral("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten");
