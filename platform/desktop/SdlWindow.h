#pragma once
// The game's window and its GL ES 3 context. Its events go to a WindowInput: the pointer, pause on
// minimising and resume on restoring. Closing the window, or SIGINT or SIGTERM once a window is open, asks
// to quit. An offscreen window draws without any display, for pictures made by tools and tests; it sees no
// signals. The window must outlive everything that draws with its context.

#include "platform/desktop/WindowInput.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Platform
{

struct WindowOptions
{
    std::string Title = "Kelvarn";
    std::optional<glm::ivec2> Size; // points; none: portrait, fitting the display's usable height
    bool bOffscreen = false;
    bool bVsync = true;
};

class SdlWindow
{
public:
    /// Opens the window and makes its context current; none, with one line in OutError, on failure.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& InOptions, std::string& OutError);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    WindowInput& Input() { return Events; }

    /// Handles what is pending. While the window is minimised it first waits for an event, so that a hidden
    /// game costs nothing.
    void PumpEvents();
    bool QuitRequested() const;
    /// The number of the signal that asked to quit, or 0.
    int QuitSignal() const;
    bool IsOffscreen() const { return bOffscreenWindow; }

    glm::ivec2 DrawableSize() const;
    glm::ivec2 PointSize() const;
    /// Drawable pixels per window point (2 on a doubled display).
    float PixelsPerPoint() const;
    /// The display's refresh rate in hertz, 60 when it does not say.
    int RefreshRate() const;
    void SetSize(glm::ivec2 InPoints);
    /// Draws the SVG picture at the size desktops ask for and gives it to the window; false, with one line in
    /// OutError, when the file cannot be read as a picture.
    bool SetIcon(const std::string& InSvgFile, std::string& OutError);
    /// Shows the frame drawn into the window's framebuffer.
    void Swap();

private:
    SdlWindow() = default;
    void HandleEvent(const SDL_Event& InEvent);
    void HandleWindowEvent(const SDL_Event& InEvent);
    glm::vec2 FromPoints(int InX, int InY) const;
    glm::vec2 FromTouch(float InX, float InY) const;

    SDL_Window* Window = nullptr;
    void* Context = nullptr;
    WindowInput Events;
    bool bOffscreenWindow = false;
};

} // namespace Platform
