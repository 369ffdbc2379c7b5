/*
 * Parses GoogleTest's flags, then runs every test inside one ScopedTestEnvironment.
 */
#include "ScopedTestEnvironment.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const ScopedTestEnvironment environment;
    return RUN_ALL_TESTS();
}
