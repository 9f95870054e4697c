#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

// A named, tagged factory: copying it into the scene makes a root object with the template's
// name and tag and lets `build` add the children, components and designer fields.
struct Template {
  std::string name;
  std::string tag = "Untagged";
  std::function<void(GameObject& root)> build;
};

// The templates a scene can copy, by name. Templates never move once added, so designer fields
// may hold plain pointers to them.
class TemplateLibrary {
 public:
  // Throws std::logic_error when a template of that name is there already.
  const Template& Add(Template t);
  const Template* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<Template>>& All() const { return templates; }

 private:
  std::vector<std::unique_ptr<Template>> templates;
};

}  // namespace engine
