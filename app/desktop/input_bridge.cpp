#include "app/desktop/input_bridge.h"

#include <SDL.h>

#include "engine/core/world.h"

namespace app::desktop {

namespace {

// Mouse positions come in window units from the top left; the engine wants drawable pixels from
// the bottom left.
engine::Vector2 FromWindow(int x, int y, const PointerSpace& s) {
  const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth > 0 ? s.windowWidth : 1);
  const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight > 0 ? s.windowHeight : 1);
  return {static_cast<float>(x) * sx, static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy};
}

// Fingers come normalised to the window, from the top left.
engine::Vector2 FromTouch(float x, float y, const PointerSpace& s) {
  return {x * static_cast<float>(s.drawableWidth), (1.0f - y) * static_cast<float>(s.drawableHeight)};
}

// Printable keys, return and escape share ASCII codes with SDL; arrows have the engine's own.
int KeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return engine::Input::kLeft;
    case SDLK_RIGHT: return engine::Input::kRight;
    case SDLK_UP: return engine::Input::kUp;
    case SDLK_DOWN: return engine::Input::kDown;
    default: return key >= 0 && key < 128 ? static_cast<int>(key) : -1;
  }
}

int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

bool ForwardEvent(const SDL_Event& event, engine::World& world, const PointerSpace& space) {
  engine::Input& input = world.input;
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_MOUSEMOTION:
      // Touches also arrive as synthetic mouse events; the finger events below carry them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.InjectPointerPosition(FromWindow(event.motion.x, event.motion.y, space));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // SDL numbers left, middle, right as 1, 2, 3; the engine as 0, 2, 1.
      int button = -1;
      if (event.button.button == SDL_BUTTON_LEFT) button = 0;
      else if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
      else if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
      if (button < 0) break;
      const engine::Vector2 p = FromWindow(event.button.x, event.button.y, space);
      if (event.type == SDL_MOUSEBUTTONDOWN) input.InjectPointerDown(p, button);
      else input.InjectPointerUp(p, button);
      break;
    }
    case SDL_FINGERDOWN:
      input.InjectTouchBegan(FingerId(event.tfinger.fingerId), FromTouch(event.tfinger.x, event.tfinger.y, space));
      break;
    case SDL_FINGERMOTION:
      input.InjectTouchMoved(FingerId(event.tfinger.fingerId), FromTouch(event.tfinger.x, event.tfinger.y, space));
      break;
    case SDL_FINGERUP:
      input.InjectTouchEnded(FingerId(event.tfinger.fingerId), FromTouch(event.tfinger.x, event.tfinger.y, space));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const int code = KeyCode(event.key.keysym.sym);
      if (code < 0) break;
      if (event.type == SDL_KEYDOWN) input.InjectKeyDown(code);
      else input.InjectKeyUp(code);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Restored also follows an un-maximise: only a real change reaches the game.
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!world.applicationPaused()) world.SetApplicationPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (world.applicationPaused()) world.SetApplicationPaused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world.application.isFocused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          world.application.isFocused = false;
          // Buttons released while another window has the focus never come back as events.
          input.ReleaseAll();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace app::desktop
