/*
 * Compiles a vertex and a fragment body behind a shared header, links them, and caches uniform
 * locations by name. Build() must succeed before Use() or Uniform() is of any use; after a failure
 * id_ stays 0.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

#include "platform/core/Log.h"

namespace ts {

namespace {

// Only ever clears `ok`, so one flag serves both stages. The shader is returned even on failure
// and the caller must delete it.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name, bool& ok) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint status = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &status);
  if (!status) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so log.data() is a terminated string even when the driver gives no
    // log.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error("Shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + log.data());
    ok = false;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// The version line must come first in the source, so bodies must not carry their own.
std::string GlProgram::Header(bool es) {
  if (es)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

bool GlProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                      bool es) {
  name_ = name;
  std::string header = Header(es);
  bool ok = true;
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody, name, ok);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, name, ok);
  if (ok) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint status = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &status);
    if (!status) {
      GLint len = 0;
      glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
      std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
      glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
      Log::Error("Shader \"" + name + "\" does not link: " + log.data());
      glDeleteProgram(id_);
      id_ = 0;
      ok = false;
    }
  }
  // Runs on success and failure alike; GL keeps an attached shader alive until the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return ok;
}

// Misses are cached as -1 too, so a name looked up before Build() would stay -1 afterwards.
GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace ts
