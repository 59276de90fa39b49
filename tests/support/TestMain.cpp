// One QApplication for every test of an executable, so real widgets can be
// created; the seams answer message boxes, beeps and error boxes.
#include "platform/ui/Application.h"
#include "platform/core/FileSizeLimit.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As the program does at its start: a write beyond the file-size limit
    // fails with its message instead of killing the process.
    LetWritesBeyondTheFileSizeLimitFail();
    testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
