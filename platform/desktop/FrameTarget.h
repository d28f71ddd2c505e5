#pragma once
// Where a frame is drawn: a colour and depth target of the frame's size, multisampled when asked, and a plain
// picture it resolves into. The picture is what is read back and what the window shows, so a screenshot is
// the frame exactly as the player saw it.

#include "platform/desktop/GlObject.h"

#include <cstdint>
#include <vector>

namespace Platform
{

class FrameTarget
{
public:
    /// Makes sure the target is InWidth x InHeight with InSamples samples (1: none); false when the GL
    /// refuses such a target.
    bool Prepare(int InWidth, int InHeight, int InSamples);
    void BindForDrawing() const;
    /// Resolves the samples into the picture; nothing to do without multisampling.
    void Resolve() const;
    /// Copies the picture to the window's own framebuffer, InWidth x InHeight.
    void Present(int InWidth, int InHeight) const;
    /// The picture as RGBA rows, top row first.
    std::vector<std::uint8_t> Read() const;

    int Width() const { return FrameWidth; }
    int Height() const { return FrameHeight; }
    int Samples() const { return FrameSamples; }

private:
    GlFramebuffer DrawBuffer;
    GlRenderbuffer DrawColor;
    GlRenderbuffer DrawDepth;
    GlFramebuffer PictureBuffer; // the same as DrawBuffer without multisampling
    GlRenderbuffer PictureColor;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int FrameSamples = 0;
};

} // namespace Platform
