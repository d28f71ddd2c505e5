#pragma once
// The renderer on OpenGL ES 3.0, in the context of an SdlWindow.
// - Primitives are instanced: the draw calls of a pass do not grow with the number of toys. Meshes are one
//   call each. Small pictures share atlas pages: world sprites are one call for each run of one page (additive or not),
//   and screen batches that follow each other on one page (and with one clip and look) are one call.
// - A primitive big on the screen is drawn with a fine cut, a small one with a coarse cut, one of a few pixels
//   with a tiny cut: at most three calls for each shape, surface and handedness. Shapes that show through are sorted
//   far to near within each.
// - 4x multisampling on a GPU, none on a software rasteriser (llvmpipe, softpipe), unless told otherwise.
// - The frame is drawn into a picture of the window's size, which is then shown, or only kept when the window
//   is offscreen; ReadPixels and WritePng give the last one.

#include "engine/device/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform
{
class SdlWindow;

class GlesRenderer final : public Engine::Device::Renderer
{
public:
    /// None, with one line in OutError, when the context cannot run the renderer's shaders. InSamples
    /// overrides the choice of multisampling.
    static std::unique_ptr<GlesRenderer> Create(SdlWindow& InWindow, std::string& OutError,
                                                std::optional<int> InSamples = std::nullopt);
    ~GlesRenderer() override;

    Engine::Device::DisplayInfo Display() const override;
    void Draw(const Engine::DrawList& InList, const Engine::TextureTable& InTextures,
              const Engine::MeshTable& InMeshes) override;
    std::optional<std::vector<std::uint8_t>> ReadPixels() override;

    /// Writes the last frame to InFile as a PNG picture; false, with the reason logged, when it cannot.
    bool WritePng(const std::string& InFile);

    /// The draw calls the last frame made, the background's included.
    int DrawCalls() const;
    /// The triangles the last frame's draw calls asked for, every instance counted.
    std::int64_t Triangles() const;
    /// The samples per pixel the frame is drawn with (1: none).
    int Samples() const;
    /// What the GL calls its renderer.
    const std::string& DeviceName() const;

private:
    struct Impl;
    explicit GlesRenderer(std::unique_ptr<Impl> InImpl);
    std::unique_ptr<Impl> Self;
};

} // namespace Platform
