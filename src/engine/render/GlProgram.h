#pragma once
#include <string>

namespace engine {

// A linked GLSL ES 3.00 program made of a vertex and a fragment source, each given the
// version line, the defines and (for the 3D ones) the frame's uniform block in front.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's words in error.
  bool Build(const char* vertex, const char* fragment, const std::string& defines, bool frameBlock, std::string& error);
  unsigned id() const { return program; }
  int Uniform(const char* name) const;

 private:
  unsigned program = 0;
};

}  // namespace engine
