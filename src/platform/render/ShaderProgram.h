#pragma once

#include <string_view>

#include <epoxy/gl.h>

namespace fw {

// A linked vertex + fragment program. A source that does not compile or link leaves the
// program unusable (ok() is false) and logs the driver's message; it never throws.
class ShaderProgram {
  public:
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    // -1 (which GL ignores on set) when the program has no such uniform.
    GLint uniform(const char* name) const;

  private:
    GLuint program_ = 0;
};

}  // namespace fw
