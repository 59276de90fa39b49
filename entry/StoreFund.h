#pragma once
// Storing the selected fund's amounts (Button1Click) after the balance test.

#include "entry/StoreLine.h"

class TForm1;

// The texts of the 17 amount fields by contribution line.
AmountTexts AmountTextsOf(const TForm1& form);

// Sum of the 16 lines minus the balance line, from the window's amount fields.
double BalanceDifference(const TForm1& form);
