#include "platform/core/FileNames.h"

#include <qt_windows.h>

// Windows looks names up ignoring case, by its own table of capitals rather
// than by a language's rules: the ordinal comparison that ignores case is the
// one it documents for file names.
bool SameFileName(const QString& first, const QString& second)
{
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(first.utf16()), static_cast<int>(first.size()),
                                reinterpret_cast<const wchar_t*>(second.utf16()), static_cast<int>(second.size()),
                                TRUE) == CSTR_EQUAL;
}

// "BNWZW.ALT.", "BNWZW.ALT " and "BNWZW.ALT::$DATA" all open BNWZW.ALT.
QString StoredFileName(const QString& name)
{
    QString stored = name.left(name.indexOf(QLatin1Char(':')));
    while (!stored.isEmpty() && (stored.back() == QLatin1Char('.') || stored.back() == QLatin1Char(' ')))
        stored.chop(1);
    return stored;
}
