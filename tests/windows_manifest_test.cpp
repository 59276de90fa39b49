// The manifest as Windows finds it when it starts saldivo.exe: its resource 1
// of type RT_MANIFEST.
#include "support/ProgramsManifest.h"

#include <QDir>
#include <QString>
#include <qt_windows.h>
#include <string>

QByteArray ProgramsManifest()
{
    // LoadLibraryEx takes backslashes only.
    const std::wstring exe = QDir::toNativeSeparators(QString::fromUtf8(SALDIVO_EXE)).toStdWString();
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return {};
    QByteArray manifest;
    if (HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const void* bytes = LockResource(LoadResource(module, resource));
        manifest = QByteArray(static_cast<const char*>(bytes), int(SizeofResource(module, resource)));
    }
    FreeLibrary(module);
    return manifest;
}
