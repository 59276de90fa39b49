#pragma once
// The billing month as the program names it to the clerk: the window's label
// and the printed pages write it the same way, and the rules for January 2012
// recognise the month by that text.

#include <string>

// "MM/20YY", e.g. "01/2012" for billing month 0112.
std::string BillingMonthText(const std::string& billingMonth);
