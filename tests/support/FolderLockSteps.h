#pragma once
// The company, the launch and the refusals of the data folder's lock tests.

#include "support/FileFaults.h"
#include "support/FormDriver.h"
#include "support/MessageTexts.h"

#include <QString>
#include <gtest/gtest.h>
#include <QStringList>
#include <string>

inline MasterDataBuilder Company()
{
    MasterDataBuilder m;
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321");
    return m;
}

inline QStringList ArgumentsFor(const TempDir& dir)
{
    return {Q(dir.File("STAMMD")), Q(LaunchToken())};
}

inline void ExpectRefused(FormDriver& run, const QString& message)
{
    ASSERT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, message);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
}

inline void ExpectRefusedWithNothingWritten(FormDriver& run, const QString& message, const TempDir& dir,
                                     const FolderContents& before)
{
    ExpectRefused(run, message);
    EXPECT_EQ(ContentsOf(dir.Path()), before);
}
