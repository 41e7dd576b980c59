/*
 * Opens an SDL window with an OpenGL ES 3 context, feeds its events to the pointer and reads its
 * picture back. Create builds things in order (subsystems, window, context) and undoes the earlier
 * steps when one fails; once the object exists, its destructor does that. PumpEvents scales mouse
 * points and normalised finger positions to drawable pixels with the sizes UpdateSize stored, and
 * QueueMouse sends scripted input down the same path through SDL's queue.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/platform/PointerInput.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// A variable that is set but empty counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool HeadlessDriver(const std::string& name) {
    return name == "offscreen" || name == "dummy";
}

// SDL_GetHint also sees the SDL_VIDEODRIVER environment variable. A missing hint becomes an empty
// string, as a std::string can't be built from null.
std::string RequestedDriver() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint != nullptr ? hint : "";
}

constexpr const char* kNoDisplayHelp =
    "There is no X11 or Wayland display to open a window on. To render without a screen, take a "
    "screenshot offscreen instead:\n"
    "  SDL_VIDEODRIVER=offscreen skerry --screenshot shot.png";

// SDL has no error code for "there is no screen": the environment and its messages tell.
bool NoDisplayInEnvironment() {
    return !HeadlessDriver(RequestedDriver()) && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

bool NoVideoDevice(const std::string& sdlError) {
    return Contains(sdlError, "No available video device") || Contains(sdlError, "not available");
}

// `what` failed: names it with SDL's message, and says how to do without a screen when there
// is none.
std::string Failure(const std::string& what, bool startingSdl) {
    // Copied before any other SDL call can replace the message. For the same reason callers build
    // the failure text before they destroy the window or quit the subsystems.
    const std::string sdlError = SDL_GetError();
    std::string message = what + ": " + sdlError;
    if (NoDisplayInEnvironment() || (startingSdl && NoVideoDevice(sdlError))) {
        message += std::string("\n") + kNoDisplayHelp;
    }
    return message;
}

// Has to run before the window is created, because SDL picks the window's pixel format from these
// attributes.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = Failure("Cannot start SDL's video (SDL_Init)", true);
        return nullptr;
    }
    // With no display SDL quietly falls back to a driver that shows nothing; a window nobody
    // can see is only wanted when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver();
    // The hint may be a comma-separated list, so the driver is searched for inside it:
    // "x11,offscreen" accepts a fall back to offscreen, while an empty hint accepts neither
    // headless driver.
    if (HeadlessDriver(driver) && !Contains(RequestedDriver(), driver.c_str())) {
        error = "Cannot open a window: SDL found no display and fell back to its " + driver +
                " video driver\n" + kNoDisplayHelp;
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SetContextAttributes();

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (settings.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (window == nullptr) {
        error = Failure("Cannot create the window (SDL_CreateWindow)", false);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = Failure("Cannot create an OpenGL ES 3.0 context (SDL_GL_CreateContext)", false);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    // From here the destructor cleans up.
    std::unique_ptr<SdlWindow> result(new SdlWindow(window, context));

    // Creating the context also made it current, which glGetString relies on. The 11 characters
    // compared cover the major version, so "OpenGL ES 3.2" passes and "OpenGL ES 2.0" does not.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("The GL context is not OpenGL ES 3 (GL_VERSION: ") +
                (version != nullptr ? version : "none") + ")";
        return nullptr;
    }
    // The swap interval applies to the current context, so it can't be set any earlier than this.
    result->SetVsync(settings.vsync);
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, void* context)
    : window_(window), context_(context), windowId_(SDL_GetWindowID(window)) {
    // Fills in the sizes and the scale at once; otherwise they would stay at 0 and 1 until the
    // first resize event.
    UpdateSize();
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and both before the video subsystem they depend on. SDL
    // counts subsystem starts, so this quit balances the one start in Create.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    // Whoever else started parts of SDL (audio) shuts it down when they are done.
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::SetVsync(bool on) {
    // Stores what took effect, not what was asked: a driver that refuses the interval leaves
    // vsync_ false.
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

void SdlWindow::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SDL_GetWindowSize(window_, &pointsWide_, &pointsHigh_);
    // A window 2560 pixels and 1280 points wide gives a scale of 2. A size of zero points gives 1
    // instead of a division by zero.
    pixelsPerPoint_ = glm::vec2(pointsWide_ > 0 ? static_cast<float>(width_) / pointsWide_ : 1.0f,
                                pointsHigh_ > 0 ? static_cast<float>(height_) / pointsHigh_ : 1.0f);
}

void SdlWindow::PumpEvents(PointerInput& input) {
    // Comes before the polling, so that the flags set by this batch of events last until the next
    // pump.
    input.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                focus_ = false;
                // Going to the background may be followed by a focus-lost event as well. The
                // second call finds nothing held and just invokes FocusLost again.
                input.OnFocusLost();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != windowId_) {
                    break;
                }
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focus_ = false;
                        input.OnFocusLost();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focus_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Done in queue order, so mouse and finger events after the resize are
                        // already scaled by the new size.
                        UpdateSize();
                        break;
                    default:
                        break;
                }
                break;
            // SDL also reports each touch as a mouse; the finger events already carry it.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    // At a scale of 2, a click at point (100, 50) reaches the pointer as pixel
                    // (200, 100).
                    input.OnMouseButton(
                        event.type == SDL_MOUSEBUTTONDOWN,
                        glm::vec2(event.button.x, event.button.y) * pixelsPerPoint_);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.OnMouseMove(glm::vec2(event.motion.x, event.motion.y) * pixelsPerPoint_);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Down
                                         : event.type == SDL_FINGERUP ? TouchPhase::Up
                                                                      : TouchPhase::Move;
                const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
                // SDL gives finger positions as fractions of the window, so (0.5, 0.25) in a
                // 2560x1440 drawable becomes (1280, 360).
                input.OnTouch(event.tfinger.fingerId, phase,
                              glm::vec2(event.tfinger.x, event.tfinger.y) * size);
                break;
            }
            default:
                break;
        }
    }
}

// Coordinates stay in points because PumpEvents does the scaling; scaling here too would apply it
// twice. A `which` of 0 keeps the event from being dropped as a mouse copy of a touch.
bool SdlWindow::QueueMouse(MouseAction action, int x, int y, std::string& error) const {
    SDL_Event event{};
    if (action == MouseAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId_;
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = action == MouseAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId_;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == MouseAction::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // SDL returns 0 when an event filter drops the event and a negative number on an error, so
    // just 1 means it was queued.
    if (SDL_PushEvent(&event) != 1) {
        error = std::string("SDL's event queue refused a mouse event: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlWindow::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    int w = 0;
    int h = 0;
    // Asked for afresh, since width_ and height_ are only as recent as the last resize pumped, and
    // the buffer must fit what glReadPixels writes.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    rgba.assign(rowBytes * static_cast<std::size_t>(h), 0);
    // A drawable without area has nothing to read, and that counts as success with an empty
    // picture.
    if (rgba.empty()) {
        return true;
    }

    GLint previousFramebuffer = 0;
    GLint previousAlignment = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // Clears errors left by earlier GL calls, so that the check after the read reports on this
    // read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must be packed without gaps to match rowBytes. With an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Taken before the caller's alignment and framebuffer are put back, so those calls can't
    // affect the result.
    const bool ok = glGetError() == GL_NO_ERROR;
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));

    // GL's rows run from the bottom up.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        // Swaps rows in pairs from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2
        // stays in place.
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * top),
                         rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * (top + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottom));
    }
    return ok;
}

}  // namespace engine
