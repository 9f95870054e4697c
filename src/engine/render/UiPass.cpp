/*
 * Draws the UI's triangle list over the current framebuffer with one shader, one vertex array and
 * one single-channel texture. Init must succeed before Draw, with the GL context current for both.
 * Draw first refreshes the atlas texture if it changed, then uploads the vertices and indices,
 * sets the blend state and issues one call per valid batch. The texture size, atlas identity and
 * buffer capacities are remembered between calls to avoid needless uploads and allocations.
 */
#include "engine/render/UiPass.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/render/ShaderSources.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// The names stay 0 until Init creates them. The context that owns them must still be current here.
UiPass::~UiPass() {
  if (texture) glDeleteTextures(1, &texture);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  if (vao) glDeleteVertexArrays(1, &vao);
}

bool UiPass::Init(std::string& error) {
  // Built before the buffers and texture are created, so a shader failure leaves none of them
  // behind.
  if (!program.Build(shaders::kUiVert, shaders::kUiFrag, "", false, error)) {
    error = "the UI shader: " + error;
    return false;
  }
  screenUniform = program.Uniform("u_screen");
  atlasUniform = program.Uniform("u_atlas");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glGenTextures(1, &texture);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The index buffer binding is stored in the vertex array, so it is made while vao is bound; Draw
  // gets it back by binding vao.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // Four bytes starting at r, normalised so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);
  // one white texel until the toolkit hands over its atlas, so solid shapes draw at once
  glBindTexture(GL_TEXTURE_2D, texture);
  const unsigned char white = 255;
  // Rows are tightly packed single bytes. With GL's default alignment of 4, a row 5 texels wide
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
  // GL's default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Adds to the caller's counters and does not reset them.
void UiPass::Draw(const UiDrawList& list, uint32_t& drawCalls, uint64_t& triangles) {
  if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  const UiAtlas* atlas = list.atlas;
  // GL reads width times height bytes, so an atlas with fewer pixels is skipped and the previous
  // texture stays. The pointer is compared too, as two atlases can carry the same generation.
  if (atlas && atlas->width > 0 && atlas->height > 0 &&
      atlas->pixels.size() >= static_cast<size_t>(atlas->width) * static_cast<size_t>(atlas->height) &&
      (atlas != atlasSeen || atlas->generation != generationSeen)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The remembered size starts at 0 by 0, so the first atlas reallocates the texture and
    // replaces the white texel; later ones of equal size are updated in place.
    if (atlas->width != atlasWidth || atlas->height != atlasHeight)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas->pixels.data());
    else
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas->width, atlas->height, GL_RED, GL_UNSIGNED_BYTE, atlas->pixels.data());
    atlasWidth = atlas->width;
    atlasHeight = atlas->height;
    atlasSeen = atlas;
    generationSeen = atlas->generation;
  }

  glBindVertexArray(vao);
  const size_t vbytes = list.vertices.size() * sizeof(UiVertex);
  const size_t ibytes = list.indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Grows to twice the need: 1000 bytes allocate 2000, so a following list of 1500 fits without a
  // new allocation.
  if (vbytes > vertexCapacity) {
    vertexCapacity = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
  if (ibytes > indexCapacity) {
    indexCapacity = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

  glUseProgram(program.id());
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Without a screen size in the list, the viewport's size is used.
  const float w = list.screenWidth > 0 ? static_cast<float>(list.screenWidth) : static_cast<float>(viewport[2]);
  const float h = list.screenHeight > 0 ? static_cast<float>(list.screenHeight) : static_cast<float>(viewport[3]);
  glUniform2f(screenUniform, w, h);
  glUniform1i(atlasUniform, 0);
  glActiveTexture(GL_TEXTURE0);

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of ONE so an opaque target stays opaque: 0.5 drawn over 1
  // gives 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const size_t indexCount = list.indices.size();
  for (const UiBatch& b : list.batches) {
    // A batch that is empty or runs past the index list is skipped whole.
    if (b.indexCount == 0 || b.firstIndex + static_cast<size_t>(b.indexCount) > indexCount) continue;
    // A clip without a positive width and height means unclipped. GL counts clipY from the bottom
    // of the framebuffer.
    if (b.clipW > 0 && b.clipH > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clipX, b.clipY, b.clipW, b.clipH);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
    triangles += b.indexCount / 3;
  }
  // Depth test, depth writes and culling stay off on return, so a later pass that needs them must
  // enable them.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
