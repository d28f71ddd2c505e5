/*
 * Holds the offscreen framebuffers a frame is drawn into and gets the result out of them. Prepare
 * comes first, then BindForDrawing, the draw calls and Resolve; after that Present or Read takes
 * the picture, which with one sample is the draw buffer itself. The calls leave their framebuffer
 * bindings behind, so a caller that draws again must bind again.
 */
#include "platform/desktop/FrameTarget.h"

#include <cstring>

namespace Platform
{
namespace
{
GlRenderbuffer Storage(GLenum InFormat, int InWidth, int InHeight, int InSamples)
{
    GlRenderbuffer Made = GlRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, Made.Get());
    if (InSamples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, InSamples, InFormat, InWidth, InHeight);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, InFormat, InWidth, InHeight);
    return Made;
}

bool IsComplete()
{
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
} // namespace

bool FrameTarget::Prepare(int InWidth, int InHeight, int InSamples)
{
    // The size and samples are stored at the end of a successful Prepare, so a match here means a
    // complete target and a steady frame rebuilds nothing.
    if (InWidth == FrameWidth && InHeight == FrameHeight && InSamples == FrameSamples && DrawBuffer)
        return true;
    *this = FrameTarget{};
    DrawBuffer = GlFramebuffer::Make();
    DrawColor = Storage(GL_RGBA8, InWidth, InHeight, InSamples);
    DrawDepth = Storage(GL_DEPTH_COMPONENT24, InWidth, InHeight, InSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, DrawBuffer.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, DrawColor.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DrawDepth.Get());
    if (!IsComplete())
    {
        *this = FrameTarget{};
        return false;
    }
    // glReadPixels cannot read multisampled storage, so a second buffer with one sample per pixel
    // takes the resolved colour; it needs no depth.
    if (InSamples > 1)
    {
        PictureBuffer = GlFramebuffer::Make();
        PictureColor = Storage(GL_RGBA8, InWidth, InHeight, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, PictureBuffer.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, PictureColor.Get());
        if (!IsComplete())
        {
            *this = FrameTarget{};
            return false;
        }
    }
    FrameWidth = InWidth;
    FrameHeight = InHeight;
    FrameSamples = InSamples;
    return true;
}

void FrameTarget::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, DrawBuffer.Get());
}

void FrameTarget::Resolve() const
{
    if (!PictureBuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, DrawBuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, PictureBuffer.Get());
    // A multisampled blit needs one format and one rectangle on both sides, which is why both
    // colours are GL_RGBA8 at the frame's size.
    glBlitFramebuffer(0, 0, FrameWidth, FrameHeight, 0, 0, FrameWidth, FrameHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::Present(int InWidth, int InHeight) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureBuffer ? PictureBuffer.Get() : DrawBuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, FrameWidth, FrameHeight, 0, 0, InWidth, InHeight, GL_COLOR_BUFFER_BIT,
                      InWidth == FrameWidth && InHeight == FrameHeight ? GL_NEAREST : GL_LINEAR);
}

std::vector<std::uint8_t> FrameTarget::Read() const
{
    const std::size_t Row = static_cast<std::size_t>(FrameWidth) * 4;
    std::vector<std::uint8_t> Rows(Row * FrameHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureBuffer ? PictureBuffer.Get() : DrawBuffer.Get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FrameWidth, FrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, Rows.data());
    // GL reads bottom up; pictures go top down.
    std::vector<std::uint8_t> Swap(Row);
    // Swaps rows from both ends inward: of 5 rows, 0 trades with 4 and 1 with 3, while row 2
    // stays.
    for (int Y = 0; Y < FrameHeight / 2; ++Y)
    {
        std::uint8_t* Top = Rows.data() + Row * Y;
        std::uint8_t* Bottom = Rows.data() + Row * (FrameHeight - 1 - Y);
        std::memcpy(Swap.data(), Top, Row);
        std::memcpy(Top, Bottom, Row);
        std::memcpy(Bottom, Swap.data(), Row);
    }
    return Rows;
}

} // namespace Platform
