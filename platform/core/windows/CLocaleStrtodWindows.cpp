#include "platform/core/CLocaleStrtod.h"

#include <cstdlib>

// The system's _strtod_l reads no hexadecimal numbers, infinities or NaNs;
// mingw's own strtod reads C99's whole grammar. It follows the C library's
// locale, which stays "C" on Windows: neither the program nor Qt sets another
// there (Qt sets the environment's locale on Unix only).
double StrtodInCLocale(const char* text, char** end)
{
    return __mingw_strtod(text, end);
}
