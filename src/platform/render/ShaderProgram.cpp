/*
 * Builds a GL program from two sources. The constructor compiles both stages, links them and drops
 * the shader objects; program_ stays 0 unless all of that succeeded, and the other methods test
 * it. A GL context must be current throughout, the destructor included.
 */
#include "render/ShaderProgram.h"

#include <string>

#include "log/Log.h"

namespace fw {
namespace {

// The reported length counts the closing NUL. At least one byte is allocated, so an empty log
// still gives a valid string, and returning through c_str() cuts the text at the first NUL.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log("shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
        " does not compile: ", infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource,
                             const char* fragmentSource) {
    // Both stages compile before either result is tested, so one run logs the errors of both.
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex != 0 && fragment != 0) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log("shader ", name, " does not link: ", infoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // GL keeps a deleted shader alive while it is attached, so a linked program is unaffected and
    // frees both when it is deleted itself.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

GLint ShaderProgram::uniform(const char* name) const {
    return program_ != 0 ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace fw
