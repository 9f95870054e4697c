#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UI_Pong;

// The game-over panel: each time it opens it shows the run's results, takes the run to the
// current mission and offers the two continues (diamonds, a rewarded video) and the restart.
// The music is muted while it shows.
class PainelGameOver : public engine::Component {
 public:
  engine::Ref<UI_Pong> pong;
  engine::Ref<engine::Text> txtScore;
  engine::Ref<engine::Text> txtDiamont;
  engine::Ref<engine::Text> txtDistance;
  engine::Ref<engine::Text> txtDiamontValue;
  engine::Ref<engine::Text> txtBook;
  engine::Ref<engine::Text> txtHammer;
  engine::Ref<engine::Text> txtcup;
  engine::Ref<engine::Text> txtDescrition;
  engine::Ref<engine::Text> txtProgress;
  engine::Ref<engine::Text> txtReward;
  engine::Ref<engine::Image> icon;
  std::vector<engine::Ref<engine::GameObject>> iconStatu;  // 0 while open, 1 once completed
  engine::Ref<engine::Button> btnDiamont;
  engine::Ref<engine::Button> btnVideo;
  int32_t continueDiamont = 10;

  void OnEnable() override;

  void BtnRestart();
  void BtnContinueDiamont();
  void BtnContinueVideo();

 private:
  void CheckQuest();
  void Success();
  void Skip();
  void Failed();
};
