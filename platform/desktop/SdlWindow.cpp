/*
 * Opens a desktop window with a GL ES 3 context through SDL and translates SDL's events into calls
 * on a WindowInput. Open starts the video driver, creates the window and then the context; after
 * that PumpEvents drains the event queue, and Swap shows what was drawn. Pointer positions leave
 * here in drawable pixels counted up from the bottom edge, whatever units SDL reports. Two things
 * are shared by the whole process: SDL's video subsystem, which outlives each window, and the
 * pending signal, which on-screen windows read as a wish to quit.
 */
#include "platform/desktop/SdlWindow.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

namespace Platform
{
namespace
{
// Written by the signal handler and read by QuitSignal. It is not cleared again, so once a signal
// has come, QuitRequested stays true for on-screen windows.
std::atomic<int> PendingSignal{0};

extern "C" void OnQuitSignal(int InSignal)
{
    PendingSignal.store(InSignal);
}

/// SIGINT and SIGTERM ask to quit, so that the world can end and the store sync before the process goes.
void CatchQuitSignals()
{
    struct sigaction Action;
    // Zeroed flags keep the handler installed after the first signal, so a second one is caught as
    // well.
    std::memset(&Action, 0, sizeof(Action));
    Action.sa_handler = OnQuitSignal;
    sigemptyset(&Action.sa_mask);
    sigaction(SIGINT, &Action, nullptr);
    sigaction(SIGTERM, &Action, nullptr);
}

// Takes nine tenths of the usable height and a 9:16 shape: a usable area of 1920 by 1040 gives a
// height of 936 and a width of 526. On a display narrower than that the width is cut and the shape
// gives way.
glm::ivec2 PortraitSize()
{
    SDL_Rect Usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &Usable) != 0 || Usable.h <= 0)
        return {540, 960};
    // Leave room for the title bar and the panels of a desktop.
    const int Height = std::max(320, Usable.h * 9 / 10);
    const int Width = std::min(Usable.w, Height * 9 / 16);
    return {Width, Height};
}

// SDL reads these when it creates a window and its context, so they must be set before both. They
// need a running video subsystem, which is why StartVideo calls this only after the start.
void SetContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own targets and only copies the picture here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// Starts SDL's video for a window or an offscreen one, with the GL library loaded once more than its windows
/// need. Both stay until the process ends: the GL driver keeps what it allocated to the end anyway, and
/// loading it again for every window costs time.
bool StartVideo(bool bInOffscreen, std::string& OutError)
{
    // SDL runs one video driver at a time. One of the wanted kind is reused; one of the other kind
    // has to stop before the new hint can choose a driver.
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        const char* Driver = SDL_GetCurrentVideoDriver();
        const bool bRunningOffscreen = Driver && std::strcmp(Driver, "offscreen") == 0;
        if (bRunningOffscreen == bInOffscreen)
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Offscreen is a must; otherwise the user's SDL_VIDEODRIVER, if any, chooses.
    if (bInOffscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        OutError = fmt::format("No display to open a window on: {}", SDL_GetError());
        return false;
    }
    SetContextAttributes();
    if (SDL_GL_LoadLibrary(nullptr) != 0)
    {
        OutError = fmt::format("This display offers no OpenGL ES: {}", SDL_GetError());
        // Undoes the start, or the next call would find video running and return true without a GL
        // library.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Needs a current context, as glGetString gives null without one. An ES version reads like "OpenGL
// ES 3.2", so character 10 is the major digit; a desktop GL version lacks the prefix and fails.
bool IsEsThree()
{
    const auto* Version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return Version && std::strncmp(Version, "OpenGL ES ", 10) == 0 && Version[10] >= '3';
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& InOptions, std::string& OutError)
{
    // Keeps SDL from installing its own SIGINT and SIGTERM handlers, which would compete with
    // CatchQuitSignals. It has to be set before SDL starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With both translations off, one touch or click arrives once, not as a finger and a mouse at
    // the same time.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without capture, a drag that leaves the window is reported as a leave event, which goes on
    // as MouseLeft.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (!StartVideo(InOptions.bOffscreen, OutError))
        return nullptr;
    // From here on an early return destroys Made, whose destructor frees whatever was already
    // created.
    std::unique_ptr<SdlWindow> Made(new SdlWindow());
    Made->bOffscreenWindow = InOptions.bOffscreen;
    // StartVideo returns early when video already runs, so the attributes are set again for this
    // window.
    SetContextAttributes();
    // PortraitSize is evaluated even when a size is given, and it asks the display, so video must
    // be up by now.
    const glm::ivec2 Size = InOptions.Size.value_or(PortraitSize());
    Uint32 Flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (InOptions.bOffscreen)
        Flags |= SDL_WINDOW_HIDDEN;
    Made->Window = SDL_CreateWindow(InOptions.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Size.x,
                                    Size.y, Flags);
    if (!Made->Window)
    {
        OutError = fmt::format("Unable to open a window: {}", SDL_GetError());
        return nullptr;
    }
    Made->Context = SDL_GL_CreateContext(Made->Window);
    // Creating the context also makes it current, which IsEsThree relies on. The version is
    // checked because a driver may hand out another one than was asked for.
    if (!Made->Context || !IsEsThree())
    {
        OutError = fmt::format("This display offers no OpenGL ES 3.0: {}", SDL_GetError());
        return nullptr;
    }
    // A missing vertical sync is no reason to fail, and it is worth a warning only when it was
    // wanted on a visible window.
    if (SDL_GL_SetSwapInterval(InOptions.bVsync ? 1 : 0) != 0 && InOptions.bVsync && !InOptions.bOffscreen)
        Engine::Log::Warning(fmt::format("No vertical sync: {}", SDL_GetError()));
    // An offscreen run keeps the default signal actions, so an interrupt ends a tool at once.
    if (!InOptions.bOffscreen)
        CatchQuitSignals();
    return Made;
}

SdlWindow::~SdlWindow()
{
    // The context goes before the window it was made for; SDL's video stays up.
    if (Context)
        SDL_GL_DeleteContext(Context);
    if (Window)
        SDL_DestroyWindow(Window);
}

void SdlWindow::PumpEvents()
{
    // On a timeout the wait returns 0 and fills in no event. One call therefore sleeps at most a
    // quarter of a second before it returns to the caller.
    SDL_Event Event;
    // A minimised window waits, waking now and then to notice a signal that asks to quit.
    if (Events.IsMinimised() && !QuitRequested() && SDL_WaitEventTimeout(&Event, 250))
        HandleEvent(Event);
    while (SDL_PollEvent(&Event))
        HandleEvent(Event);
}

void SdlWindow::HandleEvent(const SDL_Event& InEvent)
{
    using ESource = WindowInput::ESource;
    switch (InEvent.type)
    {
    case SDL_QUIT:
        Events.RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(InEvent);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The touch check also drops mouse events that SDL derives from fingers. The mouse always
        // uses id 0 and is told apart from a finger with the same id by its source.
        if (InEvent.button.which != SDL_TOUCH_MOUSEID && InEvent.button.button == SDL_BUTTON_LEFT)
            Events.PointerDown(ESource::Mouse, 0, FromPoints(InEvent.button.x, InEvent.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (InEvent.motion.which != SDL_TOUCH_MOUSEID)
            Events.PointerMove(ESource::Mouse, 0, FromPoints(InEvent.motion.x, InEvent.motion.y), DrawableSize());
        break;
    case SDL_MOUSEBUTTONUP:
        if (InEvent.button.which != SDL_TOUCH_MOUSEID && InEvent.button.button == SDL_BUTTON_LEFT)
            Events.PointerUp(ESource::Mouse, 0, FromPoints(InEvent.button.x, InEvent.button.y));
        break;
    case SDL_FINGERDOWN:
        Events.PointerDown(ESource::Finger, InEvent.tfinger.fingerId, FromTouch(InEvent.tfinger.x, InEvent.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        Events.PointerMove(ESource::Finger, InEvent.tfinger.fingerId, FromTouch(InEvent.tfinger.x, InEvent.tfinger.y),
                           DrawableSize());
        break;
    case SDL_FINGERUP:
        Events.PointerUp(ESource::Finger, InEvent.tfinger.fingerId, FromTouch(InEvent.tfinger.x, InEvent.tfinger.y));
        break;
    default:
        break;
    }
}

void SdlWindow::HandleWindowEvent(const SDL_Event& InEvent)
{
    switch (InEvent.window.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        Events.RequestQuit();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        Events.MouseLeft();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Events.FocusLost();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    // A hidden window counts as minimised, so PumpEvents sleeps for it too.
    case SDL_WINDOWEVENT_HIDDEN:
        Events.SetMinimised(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        Events.SetMinimised(false);
        break;
    default:
        break;
    }
}

// SDL counts mouse positions in points from the top left. In a window 800 points high at scale 2,
// the point (100, 50) becomes the pixel (200, 1500).
glm::vec2 SdlWindow::FromPoints(int InX, int InY) const
{
    const float Scale = PixelsPerPoint();
    return {static_cast<float>(InX) * Scale, static_cast<float>(PointSize().y - InY) * Scale};
}

// SDL gives finger positions as fractions of the window, from the top. On 1080 by 1920 pixels,
// (0.5, 0.25) becomes (540, 1440).
glm::vec2 SdlWindow::FromTouch(float InX, float InY) const
{
    const glm::vec2 Size = DrawableSize();
    return {InX * Size.x, (1.0f - InY) * Size.y};
}

bool SdlWindow::QuitRequested() const
{
    return Events.IsQuitRequested() || QuitSignal() != 0;
}

int SdlWindow::QuitSignal() const
{
    return bOffscreenWindow ? 0 : PendingSignal.load();
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    glm::ivec2 Size(0);
    SDL_GL_GetDrawableSize(Window, &Size.x, &Size.y);
    return Size;
}

glm::ivec2 SdlWindow::PointSize() const
{
    glm::ivec2 Size(0);
    SDL_GetWindowSize(Window, &Size.x, &Size.y);
    return Size;
}

float SdlWindow::PixelsPerPoint() const
{
    const int Points = PointSize().x;
    // The scale comes from the widths alone; a width of zero gives 1 instead of a division by
    // zero.
    return Points > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(Points) : 1.0f;
}

int SdlWindow::RefreshRate() const
{
    SDL_DisplayMode Mode;
    const int Display = SDL_GetWindowDisplayIndex(Window);
    if (Display < 0 || SDL_GetCurrentDisplayMode(Display, &Mode) != 0 || Mode.refresh_rate <= 0)
        return 60;
    return Mode.refresh_rate;
}

void SdlWindow::SetSize(glm::ivec2 InPoints)
{
    SDL_SetWindowSize(Window, InPoints.x, InPoints.y);
}

bool SdlWindow::SetIcon(const std::string& InSvgFile, std::string& OutError)
{
    constexpr int IconPixels = 256;
    SDL_RWops* Stream = SDL_RWFromFile(InSvgFile.c_str(), "rb");
    SDL_Surface* Icon = Stream ? IMG_LoadSizedSVG_RW(Stream, IconPixels, IconPixels) : nullptr;
    // The stream is closed whether or not the drawing worked. A missing file and a bad picture
    // both leave Icon null and share the error path below.
    if (Stream)
        SDL_RWclose(Stream);
    if (!Icon)
    {
        OutError = fmt::format("The window's icon {} cannot be drawn: {}", InSvgFile, SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(Window, Icon);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(Icon);
    return true;
}

void SdlWindow::Swap()
{
    SDL_GL_SwapWindow(Window);
}

} // namespace Platform
