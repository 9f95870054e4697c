#pragma once
#include <string_view>

namespace engine {

// The game's icons, drawn as vector shapes by IconPainter: no image files.
enum class IconShape {
  None,
  Coin,
  Diamond,
  Book,
  Cup,
  Hammer,
  Shield,
  Lock,
  Pause,
  SoundOn,
  SoundOff,
  MusicOn,
  MusicOff,
  Trophy,
  Podium,
  Play,
  ArrowLeft,
  ArrowRight,
  Distance,
  Video,
  Check,
  Close,
  Speed,
  Hand,
  Gear,
  Globe,
};

const char* IconShapeName(IconShape shape);
// By name ("coin", "arrow_left"...); None when unknown.
IconShape IconShapeByName(std::string_view name);

}  // namespace engine
