#pragma once
// The billing month as the program names it to the clerk: the window's label
// and the printed pages write it the same way, and the rules for January 2012
// recognise the month by that text.

#include <string>
#include <string_view>

// "MM/20YY", e.g. "01/2012" for billing month 0112.
std::string BillingMonthText(const std::string& billingMonth);

// January 2012 is the one billing month with rules of its own: line 0050 is
// not reported for it, and the records carry its previous month, December
// 2011, in the short layout. The month in the two spellings the rules meet
// it in: the billing month as BillingMonthText writes it, and its previous
// month as the records' period (MM20YY).
inline constexpr std::string_view January2012Text = "01/2012";
inline constexpr std::string_view December2011Period = "122011";
