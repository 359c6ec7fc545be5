// The main program of every in-process test: the harness first, then the tests.
#include <gtest/gtest.h>

void SetUpHarness();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetUpHarness();
    return RUN_ALL_TESTS();
}
