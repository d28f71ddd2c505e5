#pragma once
// A linked shader program and the uniforms it was asked for by name.

#include "platform/desktop/GlObject.h"

#include <optional>
#include <string>

namespace Platform
{

class GlProgram
{
public:
    /// Compiles and links the two stages; none, with the compiler's words in OutError, on failure.
    static std::optional<GlProgram> Build(const char* InVertex, const char* InFragment, std::string& OutError);

    GLuint Get() const { return Program.Get(); }
    void Use() const { glUseProgram(Program.Get()); }
    /// -1 when the program has no such uniform (the compiler may have dropped an unused one).
    GLint Uniform(const char* InName) const { return glGetUniformLocation(Program.Get(), InName); }

private:
    GlProgramName Program;
};

} // namespace Platform
