#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/Localization.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A label that shows a text of the string table by its key, in the language in use: it reads
// the text when it is shown and again whenever the language changes while it is up.
//
// A button's caption (captionWidth above 0) is laid out again with its new width: the icon on
// its left, when it has one, and the text are centred on the button as one group. A text too
// wide for its room (a caption's button, a one-line label's rectangle) is set smaller, down to
// kSmallest of its designed size; a caption that still does not fit lets its icon go. Past
// that it overflows, which the screens' tests catch.
class LocalizedText : public engine::Component, public Localization::Follower {
 public:
  std::string key;
  engine::Ref<engine::Text> label;
  float captionWidth = 0;  // the button's width, in reference units
  engine::Ref<engine::RectTransform> captionIcon;
  float captionIconSize = 0;
  float captionGap = 0;
  static constexpr float kSmallest = 0.75f;
  static constexpr float kCaptionPadding = 24;  // kept clear on each side of a caption

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LanguageChanged() override;

  // Reads the text now and lays the caption out.
  void Refresh();

 private:
  bool following = false;
  float designedSize = 0;
};
