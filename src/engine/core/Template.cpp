#include "engine/core/Template.h"

#include <stdexcept>

namespace engine {

const Template& TemplateLibrary::Add(Template t) {
  // a second template of a name would never be found: the first one would win unseen
  if (Find(t.name)) throw std::logic_error("a template named \"" + t.name + "\" exists already");
  templates.push_back(std::make_unique<Template>(std::move(t)));
  return *templates.back();
}

const Template* TemplateLibrary::Find(std::string_view name) const {
  for (const auto& t : templates)
    if (t->name == name) return t.get();
  return nullptr;
}

}  // namespace engine
