#pragma once
// A scratch folder for the running test, unique to this process too, so
// that test runs side by side (several builds of the project at once)
// never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace platform::testing {

inline std::filesystem::path TestFolder(const std::string& prefix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(::testing::TempDir()) / (prefix + "_" + test->test_suite_name() + "_" + test->name() +
                                                        "_" + std::to_string(::getpid()));
}

}  // namespace platform::testing
