#pragma once
// A linked shader program and the uniforms it was asked for by name. Each stage is given in parts that are
// compiled as one text, so that programs can share their declarations.

#include "platform/desktop/GlObject.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace Platform
{

class GlProgram
{
public:
    using Parts = std::initializer_list<const char*>;

    /// Compiles and links the two stages; none, with the compiler's words in OutError, on failure.
    static std::optional<GlProgram> Build(Parts InVertex, Parts InFragment, std::string& OutError);

    GlProgram(GlProgram&& InOther) noexcept : Program(std::exchange(InOther.Program, 0)) {}
    GlProgram& operator=(GlProgram&& InOther) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    GLuint Get() const { return Program; }
    void Use() const { glUseProgram(Program); }
    /// -1 when the program has no such uniform (the compiler may have dropped an unused one).
    GLint Uniform(const char* InName) const { return glGetUniformLocation(Program, InName); }

private:
    explicit GlProgram(GLuint InProgram) : Program(InProgram) {}

    GLuint Program = 0;
};

} // namespace Platform
