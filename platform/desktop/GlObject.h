#pragma once
// Owning handles for GL names: each frees its name when it goes, and moves but never copies.
// They must go while their context is current.

#include <GLES3/gl3.h>

#include <utility>

namespace Platform
{

template <void (*Free)(GLuint)>
class GlObject
{
public:
    GlObject() = default;
    explicit GlObject(GLuint InName) : Name(InName) {}
    ~GlObject() { Reset(); }
    GlObject(GlObject&& InOther) noexcept : Name(std::exchange(InOther.Name, 0)) {}
    GlObject& operator=(GlObject&& InOther) noexcept
    {
        if (this != &InOther)
        {
            Reset();
            Name = std::exchange(InOther.Name, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint Get() const { return Name; }
    explicit operator bool() const { return Name != 0; }
    void Reset()
    {
        if (Name)
            Free(std::exchange(Name, 0));
    }

private:
    GLuint Name = 0;
};

namespace GlFree
{
inline void Buffer(GLuint InName)
{
    glDeleteBuffers(1, &InName);
}
inline void Texture(GLuint InName)
{
    glDeleteTextures(1, &InName);
}
inline void VertexArray(GLuint InName)
{
    glDeleteVertexArrays(1, &InName);
}
inline void Framebuffer(GLuint InName)
{
    glDeleteFramebuffers(1, &InName);
}
inline void Renderbuffer(GLuint InName)
{
    glDeleteRenderbuffers(1, &InName);
}
inline void Program(GLuint InName)
{
    glDeleteProgram(InName);
}
} // namespace GlFree

using GlBuffer = GlObject<GlFree::Buffer>;
using GlTexture = GlObject<GlFree::Texture>;
using GlVertexArray = GlObject<GlFree::VertexArray>;
using GlFramebuffer = GlObject<GlFree::Framebuffer>;
using GlRenderbuffer = GlObject<GlFree::Renderbuffer>;
using GlProgramName = GlObject<GlFree::Program>;

inline GlBuffer MakeBuffer()
{
    GLuint Name = 0;
    glGenBuffers(1, &Name);
    return GlBuffer(Name);
}
inline GlTexture MakeTexture()
{
    GLuint Name = 0;
    glGenTextures(1, &Name);
    return GlTexture(Name);
}
inline GlVertexArray MakeVertexArray()
{
    GLuint Name = 0;
    glGenVertexArrays(1, &Name);
    return GlVertexArray(Name);
}
inline GlFramebuffer MakeFramebuffer()
{
    GLuint Name = 0;
    glGenFramebuffers(1, &Name);
    return GlFramebuffer(Name);
}
inline GlRenderbuffer MakeRenderbuffer()
{
    GLuint Name = 0;
    glGenRenderbuffers(1, &Name);
    return GlRenderbuffer(Name);
}

} // namespace Platform
