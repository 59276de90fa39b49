// One QApplication for every test of an executable, so real widgets can be
// created; the seams answer message boxes, beeps and error boxes.
#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
