/*
 * Turns shader texts into a linked GL program that owns its name. Build runs Compile for the
 * vertex stage, then for the fragment stage, then links; the first step that fails ends it, fills
 * OutError from InfoLog and frees what was made so far.
 */
#include "platform/desktop/GlProgram.h"

#include <algorithm>
#include <vector>

namespace Platform
{
namespace
{
std::string InfoLog(GLuint InName, bool bInProgram)
{
    GLint Length = 0;
    if (bInProgram)
        glGetProgramiv(InName, GL_INFO_LOG_LENGTH, &Length);
    else
        glGetShaderiv(InName, GL_INFO_LOG_LENGTH, &Length);
    // The reported length counts the closing zero and is 0 without a log; at least one zero byte
    // keeps Text.data() a valid empty string.
    std::vector<char> Text(static_cast<std::size_t>(std::max(Length, 1)), '\0');
    if (bInProgram)
        glGetProgramInfoLog(InName, Length, nullptr, Text.data());
    else
        glGetShaderInfoLog(InName, Length, nullptr, Text.data());
    return std::string(Text.data());
}

GLuint Compile(GLenum InStage, GlProgram::Parts InParts, std::string& OutError)
{
    const GLuint Shader = glCreateShader(InStage);
    const std::vector<const char*> Texts(InParts);
    // Null lengths mean that each part ends at its own zero byte; GL joins the parts in order.
    glShaderSource(Shader, static_cast<GLsizei>(Texts.size()), Texts.data(), nullptr);
    glCompileShader(Shader);
    GLint bCompiled = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &bCompiled);
    if (bCompiled == GL_TRUE)
        return Shader;
    OutError = (InStage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(Shader, false);
    glDeleteShader(Shader);
    return 0;
}
} // namespace

std::optional<GlProgram> GlProgram::Build(Parts InVertex, Parts InFragment, std::string& OutError)
{
    const GLuint Vertex = Compile(GL_VERTEX_SHADER, InVertex, OutError);
    if (!Vertex)
        return std::nullopt;
    const GLuint Fragment = Compile(GL_FRAGMENT_SHADER, InFragment, OutError);
    if (!Fragment)
    {
        glDeleteShader(Vertex);
        return std::nullopt;
    }
    GlProgram Made(glCreateProgram());
    glAttachShader(Made.Get(), Vertex);
    glAttachShader(Made.Get(), Fragment);
    glLinkProgram(Made.Get());
    // The program keeps the stages it was linked from; they need no names of their own.
    glDeleteShader(Vertex);
    glDeleteShader(Fragment);
    GLint bLinked = GL_FALSE;
    glGetProgramiv(Made.Get(), GL_LINK_STATUS, &bLinked);
    if (bLinked != GL_TRUE)
    {
        // The log has to be read before returning, since Made's destructor deletes the program and
        // its log with it.
        OutError = "link: " + InfoLog(Made.Get(), true);
        return std::nullopt;
    }
    return Made;
}

GlProgram& GlProgram::operator=(GlProgram&& InOther) noexcept
{
    if (this != &InOther)
    {
        if (Program)
            glDeleteProgram(Program);
        // Taking the name and leaving 0 behind keeps InOther's destructor from deleting the
        // program now held here.
        Program = std::exchange(InOther.Program, 0);
    }
    return *this;
}

GlProgram::~GlProgram()
{
    if (Program)
        glDeleteProgram(Program);
}

} // namespace Platform
