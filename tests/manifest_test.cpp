// The application manifest of saldivo.exe. What Windows reads from it decides
// how the program runs: the look of the system's print dialog (common
// controls 6), which Windows the program is treated as written for, the DPI
// awareness Qt asks for, paths longer than 260 characters, and no elevation.
// Windows passes over an entry in a wrong namespace or a misspelt value
// without a word, so every entry is looked up by its place, its namespace and
// its value. Built for Linux, the test reads the manifest from the source
// tree; built for Windows, from saldivo.exe, which must carry it as its
// resource 1 of type RT_MANIFEST, the one Windows reads when it starts a
// program.
#include "support/ProgramsManifest.h"

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

namespace {

// One entry as Windows looks it up: the path of element names from the root,
// the element's namespace, an attribute (none: the element's text), the value.
struct Entry {
    const char* Path;
    const char* Namespace;
    const char* Attribute;
    const char* Value;
};

const char kAsmV1[] = "urn:schemas-microsoft-com:asm.v1";
const char kAsmV3[] = "urn:schemas-microsoft-com:asm.v3";
const char kCompatibility[] = "urn:schemas-microsoft-com:compatibility.v1";
const char kSettings2005[] = "http://schemas.microsoft.com/SMI/2005/WindowsSettings";
const char kSettings2016[] = "http://schemas.microsoft.com/SMI/2016/WindowsSettings";

const char kExecutionLevel[] = "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel";
const char kCommonControls[] = "assembly/dependency/dependentAssembly/assemblyIdentity";
const char kSettings[] = "assembly/application/windowsSettings/";

const Entry kEntries[] = {
    {"assembly", kAsmV1, "manifestVersion", "1.0"},
    // Runs with the rights of whoever starts it: no elevation prompt.
    {kExecutionLevel, kAsmV3, "level", "asInvoker"},
    {kExecutionLevel, kAsmV3, "uiAccess", "false"},
    // Windows 10 and Windows 11 share this identifier.
    {"assembly/compatibility/application/supportedOS", kCompatibility, "Id", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
    {kCommonControls, kAsmV1, "type", "win32"},
    {kCommonControls, kAsmV1, "name", "Microsoft.Windows.Common-Controls"},
    {kCommonControls, kAsmV1, "version", "6.0.0.0"},
    {kCommonControls, kAsmV1, "processorArchitecture", "*"},
    {kCommonControls, kAsmV1, "publicKeyToken", "6595b64144ccf1df"},
    {kCommonControls, kAsmV1, "language", "*"},
    // Per monitor, version 2: what Qt 6 asks for at its start.
    {"assembly/application/windowsSettings/dpiAware", kSettings2005, nullptr, "true/pm"},
    {"assembly/application/windowsSettings/dpiAwareness", kSettings2016, nullptr, "PerMonitorV2"},
    // Company folders deep in a file server's tree.
    {"assembly/application/windowsSettings/longPathAware", kSettings2016, nullptr, "true"},
};

// What the manifest holds, keyed "path@attribute" (or the path alone for an
// element's text); the value is "namespace value". A key found twice keeps
// both, so a duplicate entry shows as a second value.
using Found = std::multimap<std::string, std::string>;

Found Read(const QByteArray& manifest, QString* error)
{
    Found found;
    QXmlStreamReader xml(manifest);
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.append(xml.name().toString());
            const std::string at = path.join(QLatin1Char('/')).toStdString();
            const std::string ns = xml.namespaceUri().toString().toStdString();
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                found.emplace(at + "@" + attribute.name().toString().toStdString(),
                              ns + " " + attribute.value().toString().toStdString());
            // Only the settings hold text; reading it consumes the end element.
            if (path.join(QLatin1Char('/')).startsWith(QLatin1String(kSettings))) {
                found.emplace(at, ns + " " + xml.readElementText().trimmed().toStdString());
                path.removeLast();
            }
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    if (xml.hasError())
        *error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return found;
}

} // namespace

TEST(Manifest, TellsWindowsHowTheProgramRuns)
{
    const QByteArray manifest = ProgramsManifest();
    ASSERT_FALSE(manifest.isEmpty()) << "no manifest";
    QString error;
    const Found found = Read(manifest, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    for (const Entry& entry : kEntries) {
        const std::string key = std::string(entry.Path) + (entry.Attribute ? std::string("@") + entry.Attribute : "");
        SCOPED_TRACE(key);
        const auto [first, last] = found.equal_range(key);
        ASSERT_EQ(std::distance(first, last), 1);
        EXPECT_EQ(first->second, std::string(entry.Namespace) + " " + entry.Value);
    }
}
