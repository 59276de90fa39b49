#pragma once
// The application manifest of saldivo.exe as the test finds it: built for
// Linux, from the source tree (posix_manifest_test.cpp); built for Windows,
// from saldivo.exe itself, as Windows reads it when it starts the program
// (windows_manifest_test.cpp). Empty when there is none.

#include <QByteArray>

QByteArray ProgramsManifest();
