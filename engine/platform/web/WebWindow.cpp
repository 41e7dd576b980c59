/*
 * Ties a page's canvas to the engine's window: it makes the WebGL context, turns browser events
 * into pointer events and keeps the drawing size in step with the page. The browser's callbacks
 * get the window as a raw pointer and append to a pending list, which PumpEvents hands to the
 * game's input once per call. Positions arrive in CSS pixels and are scaled to drawable pixels as
 * they are queued, with the factor that UpdateSize last worked out. When the browser restores a
 * lost context, the page is reloaded instead of rebuilding its GL objects.
 */
#include "engine/platform/web/WebWindow.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The page's safe area in CSS pixels (left, top, right, bottom), from the CSS safe-area insets
// as a fixed, invisible element of the page measures them.
EM_JS(void, ReadSafeAreaInsets, (double* out), {
    let probe = document.getElementById('skerry-safe-area');
    if (!probe) {
        // Made on the first call and found by its id from then on, so repeated reads add no
        // further elements.
        probe = document.createElement('div');
        probe.id = 'skerry-safe-area';
        // CSS env() values cannot be read directly from script. Used as padding they resolve to
        // lengths that the computed style reports.
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
                              'pointer-events:none;padding:env(safe-area-inset-top) ' +
                              'env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
                              'env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const px = function(value) {
        // Turns "47px" into 47. Text without a number gives NaN, which becomes 0.
        return parseFloat(value) || 0;
    };
    HEAPF64[(out >> 3) + 0] = px(style.paddingLeft);
    HEAPF64[(out >> 3) + 1] = px(style.paddingTop);
    HEAPF64[(out >> 3) + 2] = px(style.paddingRight);
    HEAPF64[(out >> 3) + 3] = px(style.paddingBottom);
});

// The page may define Module.onContextLost to tell the player; without it nothing is called.
EM_JS(void, ReportContextLost, (), {
    if (Module['onContextLost']) {
        Module['onContextLost']();
    }
});

EM_JS(void, ReloadPage, (), { location.reload(); });

WebWindow& Of(void* data) {
    return *static_cast<WebWindow*>(data);
}

// Shared by the four touch callbacks, with the phase taken from the event type. One browser event
// can carry several fingers, and each one that changed becomes its own pointer event under its
// identifier.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebWindow& window = Of(data);
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? TouchPhase::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHEND    ? TouchPhase::Up
                             : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Cancel
                                                                    : TouchPhase::Move;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are merely resting on the screen. Queuing those would
        // repeat a Down or an Up for a finger that did neither.
        if (touch.isChanged) {
            const glm::vec2 at(static_cast<float>(touch.targetX),
                               static_cast<float>(touch.targetY));
            // With 2 drawable pixels per CSS pixel, a touch at (100, 50) on the canvas is queued
            // as (200, 100).
            window.Queue(
                PointerEvent::Touch(touch.identifier, phase, at * window.pixelsPerCssPixel()));
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    WebWindow& window = Of(data);
    const glm::vec2 at =
        glm::vec2(static_cast<float>(event->targetX), static_cast<float>(event->targetY)) *
        window.pixelsPerCssPixel();
    // Moves are handled before the button is looked at, since they count whichever button is held.
    // Presses and releases count for button 0, the main one; those of other buttons are dropped
    // but still kept from the page.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        window.Queue(PointerEvent::MouseMove(at));
    } else if (event->button == 0) {
        window.Queue(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::MouseDown(at)
                                                        : PointerEvent::MouseUp(at));
    }
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    Of(data).SetVisible(!event->hidden);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* data) {
    Of(data).SetContextLost(true);
    ReportContextLost();
    // Returning true prevents the browser's default action. WebGL requires this on a lost context,
    // or the browser will not restore it and the reload below would never come.
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    ReloadPage();
    return EM_TRUE;
}

}  // namespace

// Checks the canvas before asking for a context, so a wrong selector and a missing WebGL 2 get
// separate messages. The window is built after both have succeeded, and no callback is registered
// on a failed path.
std::unique_ptr<WebWindow> WebWindow::Create(const std::string& canvas, std::string& error) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(canvas.c_str(), &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        error = "The page has no canvas \"" + canvas + "\" to draw in";
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: alpha the game leaves in the frame cannot let the page show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the pixel look wants hard edges
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    // Valid handles are positive; zero or a negative result code means failure.
    if (context <= 0) {
        error = "The canvas \"" + canvas +
                "\" gives no WebGL 2 context (emscripten_webgl_create_context: " +
                std::to_string(context) + "); this browser or device may lack WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebWindow> window(new WebWindow(canvas, static_cast<int>(context)));

    const char* target = window->canvas_.c_str();
    // The callbacks keep this address. Returning the unique_ptr moves ownership but not the
    // object, so the address holds until the destructor removes the listeners.
    void* self = window.get();
    emscripten_set_touchstart_callback(target, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, self, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, self, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(target, self, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, self, EM_TRUE, OnMouse);
    // Visibility belongs to the document, so this callback takes no canvas selector.
    emscripten_set_visibilitychange_callback(self, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(target, self, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(target, self, EM_TRUE, OnContextRestored);
    // Gives width(), height() and the pointer scale real values before the first PumpEvents.
    window->UpdateSize();
    return window;
}

WebWindow::WebWindow(std::string canvas, int context)
    : canvas_(std::move(canvas)), context_(context) {}

WebWindow::~WebWindow() {
    // Listeners go first, so no event can reach a window that is being destroyed. The call removes
    // all listeners set through emscripten's HTML5 API, including ones registered elsewhere in the
    // program.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
}

// Compares the canvas's size and pixel ratio with the last ones seen and recomputes everything
// derived from them on a change. The stored ratio starts at 0, so the first call goes through.
void WebWindow::UpdateSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Setting a canvas's size clears it and reallocates its drawing buffer, even to the same
    // numbers, so unchanged frames must stop here.
    if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == devicePixelRatio_) {
        return;
    }
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    devicePixelRatio_ = ratio;
    // A canvas 390.4 CSS pixels wide at ratio 3 gives 1171.2, rounded to 1171. The minimum of 1
    // keeps a collapsed canvas from having a zero dimension.
    width_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(canvas_.c_str(), width_, height_);
    // Taken from the rounded width, so pointer positions match the real drawing buffer: 1171 /
    // 390.4 is about 2.9995, not 3. It must be set before the insets below, which are scaled by
    // it.
    pixelsPerCssPixel_ = cssWidth > 0.0 ? static_cast<float>(width_ / cssWidth) : 1.0f;
    double insets[4] = {};
    ReadSafeAreaInsets(insets);
    insets_ = ScreenInsets{static_cast<float>(insets[0]) * pixelsPerCssPixel_,
                           static_cast<float>(insets[1]) * pixelsPerCssPixel_,
                           static_cast<float>(insets[2]) * pixelsPerCssPixel_,
                           static_cast<float>(insets[3]) * pixelsPerCssPixel_};
}

// Acts on changes alone, so a repeated notice queues no second FocusLost. hasFocus() changes at
// once, while the event waits for PumpEvents in its place behind earlier input.
void WebWindow::SetVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    if (!visible) {
        Queue(PointerEvent::FocusLost());
    }
}

// BeginFrame must come before the queued events, so that they are applied to the new frame. They
// are applied in the order they arrived.
void WebWindow::PumpEvents(PointerInput& input) {
    input.BeginFrame();
    UpdateSize();
    for (const PointerEvent& event : pending_) {
        input.Apply(event);
    }
    pending_.clear();
}

bool WebWindow::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    // The page itself is what a browser screenshots.
    rgba.clear();
    // False with an empty vector tells the caller that there is no picture.
    return false;
}

}  // namespace engine
