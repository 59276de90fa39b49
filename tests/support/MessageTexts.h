#pragma once
// What every message box of the program shows the same way: its caption, and
// the texts the tests build from paths and names.

#include "support/Caption.h"
#include "support/FormDriver.h"

#include <QString>
#include <string>

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
