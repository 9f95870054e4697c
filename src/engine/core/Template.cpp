#include "engine/core/Template.h"

namespace engine {

const Template& TemplateLibrary::Add(Template t) {
  templates.push_back(std::make_unique<Template>(std::move(t)));
  return *templates.back();
}

const Template* TemplateLibrary::Find(std::string_view name) const {
  for (const auto& t : templates)
    if (t->name == name) return t.get();
  return nullptr;
}

}  // namespace engine
