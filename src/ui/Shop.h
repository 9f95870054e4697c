#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UI_Pong;

// The shop: 10 diamonds for valueDiamont coins, or diamonts diamonds for a watched video.
class Shop : public engine::Component {
 public:
  engine::Ref<UI_Pong> pong;
  int32_t diamonts = 0;
  int32_t valueDiamont = 0;
  engine::Ref<engine::Text> txtDiamont;
  engine::Ref<engine::Text> txtValue;
  engine::Ref<engine::Button> btnVideo;
  engine::Ref<engine::Button> btnCoin;

  void Start() override;
  void OnEnable() override;

  void ClosePainel();
  void PushCoin();
  void PushDiamont();

 private:
  void Success();
  void Skip();
  void Failed();
};
