/*
 * Checks where the desktop game keeps its data: ResolveDataDirectory picks a path from two
 * strings, and PrepareDataDirectory reads the environment, makes the folder and returns its path,
 * or an empty string with an error text.
 */
#include "hosts/desktop/DataDirectory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace hosts {
namespace {

TEST(DataDirectoryTest, FollowsTheXdgDataHome) {
  struct Case {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    std::string expected;
  };
  // A null pointer means an unset variable; an empty result means that neither value gave an
  // absolute path.
  const Case cases[] = {
      {"set", "/srv/data", "/home/ana", "/srv/data/brimvault"},
      {"set with a trailing slash", "/srv/data/", "/home/ana", "/srv/data/brimvault"},
      {"unset", nullptr, "/home/ana", "/home/ana/.local/share/brimvault"},
      {"empty", "", "/home/ana", "/home/ana/.local/share/brimvault"},
      {"relative, which the XDG rules ignore", "data", "/home/ana", "/home/ana/.local/share/brimvault"},
      {"nowhere to go", nullptr, nullptr, ""},
      {"a relative home is nowhere too", nullptr, "ana", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveDataDirectory(c.xdgDataHome, c.home), c.expected) << c.name;
}

TEST(DataDirectoryTest, PreparingMakesTheMissingFolders) {
  const TempFolder folder("data-directory");
  const std::filesystem::path& base = folder.path();
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps unset
  // apart from empty, so either can be restored.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", (base / "deep" / "share").c_str(), 1);

  std::string error;
  const std::string dir = PrepareDataDirectory(error);
  EXPECT_EQ(dir, (base / "deep" / "share" / "brimvault").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir)) << error;
  EXPECT_EQ(PrepareDataDirectory(error), dir) << "a folder already there is fine";

  // a file where the folder should be is no place for saves
  std::filesystem::remove_all(dir);
  { std::ofstream(dir) << "not a folder"; }
  error.clear();
  EXPECT_EQ(PrepareDataDirectory(error), "");
  EXPECT_NE(error.find(dir), std::string::npos) << error;

  // A failed EXPECT does not leave the test, so this restore is still reached and later tests see
  // the old environment.
  if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace hosts
