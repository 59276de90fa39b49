#include "platform/core/CLocaleStrtod.h"

#include <cstdlib>
#include <locale.h>

// Qt sets the process locale from the environment at start-up, so strtod
// itself would read "," under a German locale: strtod_l reads through a
// locale object of its own.
double StrtodInCLocale(const char* text, char** end)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return strtod_l(text, end, cLocale);
}
