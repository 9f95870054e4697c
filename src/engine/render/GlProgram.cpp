/*
 * Compiles a vertex and a fragment source and links them into one GL program. Build puts the
 * shared header in front of both stages, runs each through Compile, links, and ties the "Frame"
 * block to binding point 0. The first stage to fail ends the build with its log in error.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// Returns 0 on failure, with the shader already deleted, so the caller only cleans up stages that
// succeeded.
GLuint Compile(GLenum kind, const std::string& text, std::string& error) {
  GLuint shader = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const char* vertex, const char* fragment, const std::string& defines, bool frameBlock,
                      std::string& error) {
  // GLSL ES demands the version line first, so the defines and the block follow it.
  const std::string version = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
  const std::string block = frameBlock ? shaders::kFrameGlsl : "";
  GLuint vs = Compile(GL_VERTEX_SHADER, version + block + vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, version + "#define FRAGMENT_STAGE 1\n" + block + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    return false;
  }
  if (frameBlock) {
    const GLuint index = glGetUniformBlockIndex(program, "Frame");
    // GlBackend binds its uniform buffer at this same point 0. A program that does not use the
    // block has no index to bind.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, 0);
  }
  return true;
}

// Gives -1 for a name that is not an active uniform; GL ignores writes to that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

}  // namespace engine
