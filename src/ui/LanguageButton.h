#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/Localization.h"

namespace engine {
class Text;
}

// The settings' language control: each press moves the choice on (System, then each language
// the game ships), and its face names the choice in the language in use.
class LanguageButton : public engine::Component, public Localization::Follower {
 public:
  engine::Ref<engine::Text> choice;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LanguageChanged() override { Show(); }

  void Press();

 private:
  void Show();
  bool following = false;
};
