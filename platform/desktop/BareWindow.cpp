/*
 * Opens a window, builds one program and shows one triangle, returning false at the first step
 * that fails; the window comes first because the GL calls need its context.
 */
#include "platform/desktop/BareWindow.h"

#include "platform/desktop/GlObject.h"
#include "platform/desktop/GlProgram.h"

namespace Platform
{
namespace
{
// The corners come from gl_VertexID alone: 0, 1 and 2 give (-0.8, -0.8), (0.8, -0.8) and (-0.8,
// 0.8).
constexpr const char* BareVertex = R"(#version 300 es
void main()
{
    vec2 Corner = vec2(float(gl_VertexID == 1), float(gl_VertexID == 2));
    gl_Position = vec4(Corner * 1.6 - 0.8, 0.0, 1.0);
}
)";

constexpr const char* BareFragment = R"(#version 300 es
precision mediump float;
out vec4 Color;
void main()
{
    Color = vec4(1.0, 0.79, 0.2, 1.0);
}
)";
} // namespace

bool ShowBareFrame(const WindowOptions& InOptions, std::string& OutError)
{
    std::unique_ptr<SdlWindow> Window = SdlWindow::Open(InOptions, OutError);
    if (!Window)
        return false;
    std::optional<GlProgram> Program = GlProgram::Build({BareVertex}, {BareFragment}, OutError);
    if (!Program)
        return false;
    // Holds no attributes, as the vertex shader reads none.
    const GlVertexArray Empty = GlVertexArray::Make();
    const glm::ivec2 Size = Window->DrawableSize();
    glViewport(0, 0, Size.x, Size.y);
    glClearColor(0.14f, 0.16f, 0.27f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Program->Use();
    glBindVertexArray(Empty.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Window->Swap();
    return true;
}

} // namespace Platform
