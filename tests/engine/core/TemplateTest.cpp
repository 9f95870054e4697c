#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Template.h"

namespace {

// Find gives the first template of a name, so a second one would be dead and would hide
// nothing but mistakes: it is refused, naming the template.
TEST(TemplateLibrary, ASecondTemplateOfANameIsRefused) {
  engine::TemplateLibrary library;
  const engine::Template& knight = library.Add({"Knight", "Player", {}});
  library.Add({"Archer", "Player", {}});
  try {
    library.Add({"Knight", "Untagged", {}});
    FAIL() << "a duplicate was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("a template named \"Knight\" exists already"), std::string::npos) << e.what();
  }
  EXPECT_EQ(library.Find("Knight"), &knight);
  EXPECT_EQ(library.All().size(), 2u);
}

}  // namespace
