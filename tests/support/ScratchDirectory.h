#pragma once
// A place of its own for the running test's files: <temp>/marlune-KIND-PID-TEST, so that test
// programs run side by side (ctest -j) never share one. What an earlier run left there is
// removed; the directory itself is not made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path ScratchDirectory(const std::string& kind) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("marlune-" + kind + "-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}
