#include "entry/BillingMonth.h"

#include "platform/core/AnsiText.h"

std::string BillingMonthText(const std::string& billingMonth)
{
    return Part(billingMonth, 1, 2) + "/20" + Part(billingMonth, 3, 2);
}
