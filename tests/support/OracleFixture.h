#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/NrbfOracleRunner.h"

// A test against .NET's own BinaryFormatter through the storage tests' oracle (mono): skipped
// where mono is not installed, and its scratch files removed after each test.
class OracleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    oracle = NrbfOracleRunner::Start(&why);
    if (!oracle) GTEST_SKIP() << "no .NET oracle: " << why;
  }
  void TearDown() override {
    if (!oracle) return;
    std::error_code ignored;
    std::filesystem::remove_all(oracle->Scratch(), ignored);
  }

  std::optional<NrbfOracleRunner> oracle;
};
