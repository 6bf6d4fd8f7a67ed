/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program. Compile
 * puts the platform's version header before each source and returns 0 on failure; Build turns that
 * into false. A GL context must be current for building and for destruction.
 */
#include "app/desktop/gl_program.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/debug.h"

namespace app::desktop {

namespace {

#ifdef HH_GLES
// OpenGL ES 3.0 / WebGL 2: the same shaders, with the precision ES asks for.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

GLuint Compile(const std::string& name, GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  // GL joins the two strings, which puts the version line first, as GLSL requires. The sources
  // must therefore not carry one themselves.
  const char* parts[] = {kHeader, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so log.data() is a valid empty string when the driver has no
    // message.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    engine::Debug::LogError(fmt::format("The {} shader of '{}' does not compile: {}",
                                        type == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log.data()));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both are logged in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Fixed attribute slots, shared by every vertex layout of the renderer.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aUV");
  glBindAttribLocation(program, 3, "aColor");
  // Attribute slots take effect only at link time, so the bindings above have to come first.
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    engine::Debug::LogError(fmt::format("The shader program '{}' does not link: {}", name, log));
    glDeleteProgram(program);
    return false;
  }
  // The old program is dropped only after a successful link; a failed rebuild leaves it in use.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace app::desktop
