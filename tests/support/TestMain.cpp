// One QApplication for every test of an executable, so real widgets can be
// created; the seams answer message boxes, beeps and error boxes.
#include "platform/ui/Application.h"
#include "platform/core/FileSizeLimit.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Qt's messages go to standard error, beside the tests' own output. Qt for
// Windows sends them to the debugger instead when the process has no console
// window, as under Wine: a failed assertion in Qt (a fatal message) ended the
// test program there without a word of why.
void ToStandardError(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start: a write beyond the file-size limit
    // fails with its message instead of killing the process.
    LetWritesBeyondTheFileSizeLimitFail();
    qInstallMessageHandler(ToStandardError);
    testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
