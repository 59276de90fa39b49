#include "platform/core/FileNames.h"

// Case tells names apart here: only the same name is the same name.
bool SameFileName(const QString& first, const QString& second)
{
    return first == second;
}

// Every byte of a name is kept, a dot or blank at its end as well.
QString StoredFileName(const QString& name)
{
    return name;
}
