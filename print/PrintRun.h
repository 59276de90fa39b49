#pragma once
// The print run at the end of the transfer: the print dialog, then one job
// with the cover sheet and one protocol page per carry-forward record.

#include "platform/TextFile.h"

class TForm1;

void PrintRun(TForm1& form, TextLines carryForwardList);
