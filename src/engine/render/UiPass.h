#pragma once
#include <cstdint>
#include <string>

#include "engine/render/GlProgram.h"

namespace engine {

struct UiDrawList;

// The UI's GL side: uploads the coverage atlas when its generation changes, streams the
// list's vertices and indices, and draws each batch with its scissor, straight alpha over the
// frame. Its buffers only grow, so a steady frame allocates nothing.
class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool Init(std::string& error);
  // The draw calls and triangles it made.
  void Draw(const UiDrawList& list, uint32_t& drawCalls, uint64_t& triangles);

 private:
  GlProgram program;
  int screenUniform = -1;
  int atlasUniform = -1;
  unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0, texture = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  const void* atlasSeen = nullptr;
  uint32_t generationSeen = 0;
  int atlasWidth = 0, atlasHeight = 0;
};

}  // namespace engine
