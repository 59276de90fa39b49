#pragma once
// The company and the outcome of a start of the bad-input tests.

#include "support/FormDriver.h"
#include "support/MessageTexts.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

// Billing month 0312, company 12345678 "Demo GmbH"; funds 07 and 05.
inline MasterDataBuilder Company()
{
    MasterDataBuilder m;
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321");
    m.Fund(2, "05", "MINIJOB", "Minijob-Zentrale", "98000006");
    return m;
}

// Either exactly one message with the standard caption, after which the window
// closes, or none and the window stays open.
inline void ExpectOutcome(FormDriver& run, const QString& message)
{
    if (message.isEmpty()) {
        EXPECT_FALSE(run.Form->StartupRefused());
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_TRUE(run.Form->isVisible());
        return;
    }
    EXPECT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, message);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
}
