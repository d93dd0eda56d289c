#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Compares `actual` with the text kept at `path`; with QUILLARC_WRITE_GOLDEN
// set, the kept text is written anew from it first.
inline void expect_golden(const std::filesystem::path& path, const std::string& actual) {
  if (std::getenv("QUILLARC_WRITE_GOLDEN")) std::ofstream(path) << actual;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str());
}
