#pragma once
// The company of the start-up tests, and storing its fund 07 as a person does.

#include "platform/core/AnsiText.h"
#include "support/FormDriver.h"
#include "support/MessageTexts.h"

#include <QString>
#include <string>

inline MasterDataBuilder SmallCompany()
{
    MasterDataBuilder m;
    m.BillingMonth = "0312";
    m.CompanyName = Ansi("Bäckerei Müller");
    m.CompanyNumber = "47110815";
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321");
    m.Fund(2, "05", "MINIJOB", "Minijob-Zentrale", "98000006");
    return m;
}

// Selects the fund with running number 07 of SmallCompany, stores its empty
// values and saves the store file, as a person would by keys and clicks.
inline void StoreFund07(FormDriver& run)
{
    run.Click(ControlsOf(*run.Form).Edit50);
    run.Type("07");
    run.Key(Qt::Key_Return);
    run.Click(ControlsOf(*run.Form).Button1);
    run.Click(ControlsOf(*run.Form).EndeButton);
}
