#pragma once

// Synthetic left-button mouse events and finger touches for the tests that drive the real SDL
// window, as a player's mouse or finger would send them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace skerry::testing {

// A press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP) of the left button at `at`, in
// window pixels, on the window of the current GL context.
inline void PushMouseButton(Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A touch of the first finger (SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP) at `at`, in
// window pixels, on the window of the current GL context, `windowSize` pixels large.
inline void PushFinger(Uint32 type, glm::vec2 at, glm::vec2 windowSize) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 0;
    event.tfinger.x = at.x / windowSize.x;
    event.tfinger.y = at.y / windowSize.y;
    event.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace skerry::testing
