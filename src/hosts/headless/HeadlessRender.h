#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/OffscreenContext.h"

namespace engine {
class Letterbox;
class MaskPass;
class OffscreenTarget;
class Renderer;
class World;
}  // namespace engine

namespace hosts {

class ReplayViewer;
struct ScriptAction;

// The headless host's pictures: an offscreen GL context and framebuffer of the asked size,
// and at each dump one PNG named by the dump's label (and with masks, its mask beside it as
// label.mask.png). Without it the host draws nothing.
class HeadlessRender {
 public:
  HeadlessRender();
  ~HeadlessRender();

  // Makes the context, the target and the renderer; false with the reason.
  // `samples`: the pictures' multisampling (the theatre's, 0: its recording's picture has its own).
  bool Start(int width, int height, const std::string& directory, bool masks, std::string& error, int samples = 4);
  // Draws the world as its camera sees it now into DIR/label.png (and its mask).
  bool Shoot(engine::World& world, const std::string& label, std::string& error);
  // Draws the replay theatre as a player host shows it: the recording whole at its own
  // screen's aspect, black around it, and the viewer's bar over the whole picture.
  bool ShootTheatre(ReplayViewer& viewer, const std::string& label, std::string& error);

  // A label names a file in the pictures' folder: letters, digits, '-', '_' and '.', not
  // starting with a dot, so that no label reaches outside the folder.
  static bool LabelIsFileName(std::string_view label);
  // Every dump of the script names a picture; false and the first bad line's error if not.
  static bool DumpLabelsNamePictures(const std::vector<ScriptAction>& script, std::string& error);

 private:
  bool Write(const std::string& path, std::string& error);

  OffscreenContext context;
  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::Letterbox> letterbox;  // the theatre's recording, multisampled
  // the masks draw with no multisampling, so that every pixel is one kind's exact colour
  std::unique_ptr<engine::OffscreenTarget> maskTarget;
  std::unique_ptr<engine::MaskPass> maskPass;
  std::string folder;
  std::vector<uint8_t> pixels;
};

}  // namespace hosts
