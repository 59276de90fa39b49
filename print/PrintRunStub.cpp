// Placeholder until the print run is built.
#include "print/PrintRun.h"

void PrintRun(TForm1&, TextLines) {}
