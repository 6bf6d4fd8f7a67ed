#pragma once
// A linked GLSL program built from vertex and fragment sources (the GLSL ES 3.0 subset, with the
// version line added here so the same sources can serve the phones' GLES contexts).
#include <string>

#include "app/desktop/gl_api.h"

namespace app::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; on failure logs the compiler's message under `name` and returns false.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return program_; }
  /// -1 for a uniform the program does not use (GL ignores writes to -1).
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program_, uniformName); }

 private:
  GLuint program_ = 0;
};

}  // namespace app::desktop
