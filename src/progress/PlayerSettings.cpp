/*
 * Holds the on/off choices in an array filled once from the stored settings. Set updates the
 * array, the store and the change counter together, then Apply passes the vibration choice on to
 * the engine, as the constructor also does after reading.
 */
#include "progress/PlayerSettings.h"

#include <string>

#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "engine/storage/StoredSettings.h"

namespace {

// The rows are looked up by the number of the Toggle, so they must stay in the enum's order, and a
// new toggle needs its row at the same place.
constexpr struct {
  const char* key;
  bool on;
} kToggleKeys[PlayerSettings::kToggles] = {
    {"Haptics", true}, {"Reduced Motion", false}, {"Left Handed", false}, {"Color Safe", false}, {"Show FPS", false}};

}  // namespace

const char* PlayerSettings::Key(Toggle toggle) { return kToggleKeys[static_cast<int>(toggle)].key; }
bool PlayerSettings::Default(Toggle toggle) { return kToggleKeys[static_cast<int>(toggle)].on; }

PlayerSettings::PlayerSettings(engine::World& w) : world(w) {
  engine::StoredSettings& store = world.settings();
  for (int i = 0; i < kToggles; ++i) {
    const Toggle t = static_cast<Toggle>(i);
    on[i] = Default(t);
    // A toggle with no stored value keeps its default, and nothing is written for it until Set is
    // called.
    if (!store.HasKey(Key(t))) continue;
    const int stored = store.GetInt(Key(t), Default(t) ? 1 : 0);
    if (stored == 0 || stored == 1) on[i] = stored == 1;
    else
      world.log().Error(std::string("Stored settings: ") + Key(t) + " holds " + std::to_string(stored) +
                        ", neither 0 nor 1; it stays " + (on[i] ? "on" : "off") + " until it is set");
  }
  Apply();
}

void PlayerSettings::Set(Toggle toggle, bool value) {
  on[static_cast<int>(toggle)] = value;
  world.settings().SetInt(Key(toggle), value ? 1 : 0);
  ++changes;
  Apply();
}

// what the engine itself holds of the choices
void PlayerSettings::Apply() { world.Get<engine::Haptics>().SetEnabled(haptics()); }
