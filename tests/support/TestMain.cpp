/*
 * Runs the GoogleTest tests with one extra listener, which GoogleTest owns once appended.
 */
#include <gtest/gtest.h>

#include "support/FreshUserFolders.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new cse::FreshUserFolders);
    return RUN_ALL_TESTS();
}
