#pragma once

namespace engine {
class GameObject;
}
class PainelSettings;
class SettingAudio;

namespace content {

// The settings panel: its window of volumes and switches, the language choice's place, and the
// back control. switches are the menu's sound switches, whose faces follow the volumes.
PainelSettings& BuildSettingsPanel(engine::GameObject& panel, SettingAudio* switches);

}  // namespace content
