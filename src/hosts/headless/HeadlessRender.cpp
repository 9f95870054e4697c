/*
 * Draws a world into an offscreen framebuffer and writes the picture as a PNG. Start must succeed
 * before Shoot or ShootTheatre, which use its objects without asking; it makes the context first,
 * because the other GL objects need it current. Each shot binds a target, draws, reads the pixels
 * back into one shared buffer and writes them out. The label checks use no GL, so they can run
 * before Start.
 */
#include "hosts/headless/HeadlessRender.h"

#ifndef __EMSCRIPTEN__
#include <stb/stb_image_write.h>
#endif

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MaskPass.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "hosts/common/ReplayViewer.h"
#include "hosts/headless/MaskKinds.h"
#include "hosts/headless/Script.h"

namespace hosts {

// Defined here, like the destructor, because the header only declares the engine's types and
// unique_ptr needs them complete to delete them.
HeadlessRender::HeadlessRender() = default;

// the GL objects go before the context that holds them
HeadlessRender::~HeadlessRender() {
  letterbox.reset();
  maskPass.reset();
  maskTarget.reset();
  renderer.reset();
  target.reset();
}

bool HeadlessRender::LabelIsFileName(std::string_view label) {
  // Refusing a leading dot also rules out "." and "..". The longest label with ".mask.png" makes a
  // name of 129 characters.
  if (label.empty() || label.size() > 120 || label.front() == '.') return false;
  for (char c : label) {
    // A slash or backslash is in none of these ranges, nor is any byte of an accented UTF-8
    // letter.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool HeadlessRender::DumpLabelsNamePictures(const std::vector<ScriptAction>& script, std::string& error) {
  for (const ScriptAction& a : script)
    if (a.kind == ScriptAction::Kind::Dump && !LabelIsFileName(a.name)) {
      error = ScriptError{a.line, "dump label \"" + a.name + "\" cannot name a picture: use letters, digits, '-', '_' and '.'"}.What();
      return false;
    }
  return true;
}

bool HeadlessRender::Start(int width, int height, const std::string& directory, bool masks, std::string& error,
                           int samples) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  // create_directories also returns false for a folder that already exists, so the error code and
  // the folder itself are asked instead.
  if (ec || !std::filesystem::is_directory(directory)) {
    error = "cannot make the pictures' folder " + directory;
    return false;
  }
  folder = directory;
  if (!context.Create(error)) return false;
  target = std::make_unique<engine::OffscreenTarget>();
  // pictures for people get smooth edges; 4 samples is what every GLES 3 device offers
  if (!target->Create(width, height, samples, error)) return false;
  auto backend = std::make_unique<engine::GlBackend>();
  if (!backend->Init(error)) return false;
  renderer = std::make_unique<engine::Renderer>(std::move(backend));
  if (masks) {
    maskTarget = std::make_unique<engine::OffscreenTarget>();
    if (!maskTarget->Create(width, height, 0, error)) return false;
    maskPass = std::make_unique<engine::MaskPass>();
    if (!maskPass->Init(error)) return false;
  }
  return true;
}

bool HeadlessRender::Shoot(engine::World& world, const std::string& label, std::string& error) {
  target->Bind();
  renderer->DrawWithUi(world, target->width(), target->height(), world.Get<engine::UiSystem>().BuildDrawList());
  target->Read(pixels);
  // Written before the mask is drawn, since the mask's Read reuses the same pixels. When this
  // fails, no mask is made.
  if (!Write((std::filesystem::path(folder) / (label + ".png")).string(), error)) return false;
  // Start makes a mask pass only when masks were asked for.
  if (!maskPass) return true;
  maskTarget->Bind();
  maskPass->Draw(world, maskTarget->width(), maskTarget->height(), MaskKindOf);
  maskTarget->Read(pixels);
  return Write((std::filesystem::path(folder) / (label + ".mask.png")).string(), error);
}

bool HeadlessRender::ShootTheatre(ReplayViewer& viewer, const std::string& label, std::string& error) {
  // Made at the first theatre shot, so runs without the theatre have none.
  if (!letterbox) letterbox = std::make_unique<engine::Letterbox>();
  target->Bind();
  const int w = target->width(), h = target->height();
  if (engine::World* watched = viewer.game()) {
    const engine::Letterbox::Rect r = engine::Letterbox::Fit(watched->input().screenWidth, watched->input().screenHeight, w, h);
    letterbox->Draw(*renderer, *watched, watched->Get<engine::UiSystem>().BuildDrawList(), r, w, h, 4);
    // Drawn after the recording so that the bar lies over it.
    renderer->DrawUi(viewer.bar().Get<engine::UiSystem>().BuildDrawList());
  } else {
    // the card over its backdrop: the bar's world alone
    renderer->DrawWithUi(viewer.bar(), w, h, viewer.bar().Get<engine::UiSystem>().BuildDrawList());
  }
  target->Read(pixels);
  return Write((std::filesystem::path(folder) / (label + ".png")).string(), error);
}

bool HeadlessRender::Write(const std::string& path, std::string& error) {
#ifdef __EMSCRIPTEN__
  const bool written = false;  // no context is ever made there, so no picture comes this far
#else
  // Four bytes a pixel, rows without gaps: 540 pixels make a row of 2160 bytes. The size is right
  // for masks too, because Start gives both targets the same one.
  const bool written = stbi_write_png(path.c_str(), target->width(), target->height(), 4, pixels.data(), target->width() * 4) != 0;
#endif
  if (!written) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace hosts
