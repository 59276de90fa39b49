#pragma once
// The C library's strtod with the point as the decimal separator, whatever
// locale the process runs in: C99's whole grammar (signs, exponents,
// hexadecimal numbers, infinities, NaNs), as the balance test reads numbers.
// Each system's C library gives it in its own way (posix/, windows/).

// Reads a number at the start of text as strtod does in the "C" locale; end
// points past the number read, or at text when none was.
double StrtodInCLocale(const char* text, char** end);
