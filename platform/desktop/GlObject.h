#pragma once
// Owning handles for GL names: each frees its name when it goes, and moves but never copies.
// They must go while their context is current.

#include <GLES3/gl3.h>

#include <cstddef>
#include <utility>

namespace Platform
{

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlObject
{
public:
    GlObject() = default;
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

    /// A new name of this kind.
    static GlObject Make()
    {
        GlObject Made;
        Generate(1, &Made.Name);
        return Made;
    }

    GLuint Get() const { return Name; }
    explicit operator bool() const { return Name != 0; }
    void Reset()
    {
        if (Name)
            Delete(1, &Name);
        Name = 0;
    }

private:
    GLuint Name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;

/// GL takes an offset into the bound buffer where its signature asks for a pointer.
inline const void* BufferOffset(std::size_t InOffset)
{
    return reinterpret_cast<const void*>(InOffset); // NOLINT(performance-no-int-to-ptr)
}

} // namespace Platform
