// The application around the window: Qt's own dialogs in German.
#include "support/Recorders.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(Application, QtsOwnDialogsSpeakGerman)
{
    // The buttons of the print dialog and of the standard boxes come from Qt.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), U("Drucken"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), U("Abbrechen"));
}
