/*
 * Refresh fetches the text, measures it at the designed size, decides whether the caption's icon
 * can stay, scales the font to the room left and then centres the group. Enabling the label and
 * each language change run it, and it starts from designedSize every time, so the shrinking for a
 * long language does not carry over to a shorter one.
 */
#include "ui/LocalizedText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

void LocalizedText::Awake() {
  if (!label) label = gameObject().GetComponent<engine::Text>();
}

void LocalizedText::OnEnable() {
  world().Get<Localization>().Follow(*this);
  following = true;
  Refresh();
}

void LocalizedText::OnDisable() {
  if (following) world().Get<Localization>().Unfollow(*this);
  following = false;
}

void LocalizedText::OnDestroy() { OnDisable(); }

void LocalizedText::LanguageChanged() { Refresh(); }

void LocalizedText::Refresh() {
  engine::Text* text = label.Get();
  if (!text) return;
  // Taken once, before this method first lowers fontSize; taken later, it could be an already
  // reduced size.
  if (designedSize <= 0) designedSize = text->fontSize;
  const std::string_view wanted = world().Get<Localization>().Text(key);
  if (text->text != wanted) text->text.assign(wanted);
  engine::RectTransform* rect = text->gameObject().GetComponent<engine::RectTransform>();
  if (!rect || (text->wrap && captionWidth <= 0)) return;
  engine::GlyphAtlas& atlas = world().Get<engine::UiSystem>().atlas();
  const float designedWidth = engine::TextLayout::Width(atlas, text->text, text->face, static_cast<int>(designedSize));
  engine::RectTransform* icon = captionIcon.Get();
  const float bare = captionWidth > 0 ? captionWidth - 2 * kCaptionPadding : rect->sizeDelta.x;
  float iconPart = icon ? captionIconSize + captionGap : 0.0f;
  // the icon stays while the text fits beside it at the smallest size
  if (icon) {
    const bool keep = designedWidth * kSmallest <= bare - iconPart;
    if (icon->gameObject().activeSelf() != keep) icon->gameObject().SetActive(keep);
    if (!keep) {
      icon = nullptr;
      iconPart = 0;
    }
  }
  const float room = bare - iconPart;
  float size = designedSize;
  // Text 200 wide in a room of 160 is set at 0.8 of its size; at 400 wide the ratio of 0.4 is held
  // at kSmallest.
  if (designedWidth > room && designedWidth > 0) size = designedSize * std::max(kSmallest, room / designedWidth);
  text->fontSize = std::floor(size);
  if (captionWidth <= 0) return;
  const float width = engine::TextLayout::Width(atlas, text->text, text->face, static_cast<int>(text->fontSize));
  // With a button 300 wide, an icon of 40, a gap of 10 and text 150 wide, start is 50, the icon
  // goes to 70 and the text to 100.
  const float start = (captionWidth - iconPart - width) * 0.5f;
  if (icon) icon->anchoredPosition.x = start + captionIconSize * 0.5f;
  rect->anchoredPosition.x = start + iconPart;
  rect->sizeDelta.x = width + 8;
}
