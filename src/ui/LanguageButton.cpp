/*
 * While enabled, the button is on Localization's follower list, so Press does no redraw of its
 * own: the new choice comes back through LanguageChanged, which calls Show.
 */
#include "ui/LanguageButton.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

void LanguageButton::OnEnable() {
  world().Get<Localization>().Follow(*this);
  following = true;
  Show();
}

void LanguageButton::OnDisable() {
  if (following) world().Get<Localization>().Unfollow(*this);
  following = false;
}

void LanguageButton::OnDestroy() { OnDisable(); }

void LanguageButton::Press() { world().Get<Localization>().NextChoice(); }

void LanguageButton::Show() {
  if (engine::Text* t = choice.Get()) t->text.assign(world().Get<Localization>().ChoiceText());
}
