#pragma once
// A linked GLSL program with its uniform locations looked up once. Sources are written in the
// common subset of GLSL 3.30 core and GLSL ES 3.00; only the version line (and the ES precision
// lines) put in front of them differ.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace ts {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with one error line naming the program when compiling or linking fails.
  bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool es);
  void Use() const { glUseProgram(id_); }
  GLuint Id() const { return id_; }
  // -1 for a uniform the program does not use (setting it is then a no-op).
  GLint Uniform(const char* name);

  // The line(s) put before every shader body.
  static std::string Header(bool es);

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace ts
