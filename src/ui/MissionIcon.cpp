/*
 * Maps a mission's icon name to a shape by exact, case-sensitive match; a name not in the list
 * gives None.
 */
#include "ui/MissionIcon.h"

engine::IconShape MissionIcon(std::string_view name) {
  if (name == "icon_run") return engine::IconShape::Distance;
  if (name == "icon_book") return engine::IconShape::Book;
  if (name == "icon_hammer") return engine::IconShape::Hammer;
  if (name == "icon_cup") return engine::IconShape::Cup;
  if (name == "icon_missions_done") return engine::IconShape::Trophy;
  return engine::IconShape::None;
}
