/*
 * Decides who gets each SDL event. Handle tries the desk shortcuts and the overlays and returns
 * once one of them takes it; whatever breaks out of the switch goes on to ForwardEvent. A few
 * members carry state between events, to match releases with their presses and to keep the mouse
 * position that BeforeFrame delivers later.
 */
#include "app/desktop/desk_input.h"

#include <SDL.h>

#include "app/desk/key_steering.h"
#include "app/desk/service_overlays.h"
#include "engine/core/world.h"
#include "game/cards/collection_navigator.h"

namespace app::desktop {

namespace {

using Key = desk::ServiceOverlays::Key;

// Scales window units to drawable pixels and flips y. With a 540x960 window on a 1080x1920
// drawable, (100, 200) becomes (200, 1520). A window size of 0 counts as 1, which avoids a
// division by zero.
engine::Vector2 MousePoint(int x, int y, const PointerSpace& s) {
  const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth > 0 ? s.windowWidth : 1);
  const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight > 0 ? s.windowHeight : 1);
  return {static_cast<float>(x) * sx, static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions from the top left, so the window size plays no part: y =
// 0.25 on a height of 1920 gives 1440.
engine::Vector2 FingerPoint(float x, float y, const PointerSpace& s) {
  return {x * static_cast<float>(s.drawableWidth), (1.0f - y) * static_cast<float>(s.drawableHeight)};
}

std::optional<Key> OverlayKey(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Confirm;
    case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) ? Key::Previous : Key::Next;
    case SDLK_RIGHT:
    case SDLK_DOWN:
    case SDLK_d: return Key::Next;
    case SDLK_LEFT:
    case SDLK_UP:
    case SDLK_a: return Key::Previous;
    default: return std::nullopt;
  }
}

}  // namespace

void DeskInput::BeforeFrame() {
  // Waits until the steering lets go of the pointer, then injects the position once. Only the
  // latest one was kept.
  if (heldBackMouse_ && !steering_.holdsPointer()) {
    world_.input.InjectPointerPosition(*heldBackMouse_);
    heldBackMouse_.reset();
  }
}

void DeskInput::Handle(const SDL_Event& event, const PointerSpace& space, Outcome& outcome) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Tested before the overlays, so F12 and F9 work under a modal too. Key repeats are
      // swallowed, so holding the key acts once.
      if (event.key.keysym.sym == SDLK_F12) {
        if (!event.key.repeat) outcome.screenshot = true;
        return;
      }
      if (event.key.keysym.sym == SDLK_F9) {
        if (!event.key.repeat) outcome.toggleNetwork = true;
        return;
      }
      if (overlays_.isModal()) {
        // Held keys repeat the focus moves; a held Confirm or Back acts once.
        if (const auto key = OverlayKey(event.key)) {
          const bool moves = *key == Key::Next || *key == Key::Previous;
          if (moves || !event.key.repeat) overlays_.KeyPressed(*key);
        }
        return;
      }
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        // Back closes an open collection first, as a phone's back button would.
        if (game::CollectionNavigator* collection = game::CollectionNavigator::Find(world_);
            collection && collection->isOpen()) {
          if (!event.key.repeat) collection->Back();
          return;
        }
        outcome.quit = true;
        return;
      }
      break;
    case SDL_KEYUP:
      if (overlays_.isModal()) return;
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
      const engine::Vector2 p = MousePoint(event.motion.x, event.motion.y, space);
      if (overlays_.PointerMove(p)) return;
      if (steering_.holdsPointer()) {
        heldBackMouse_ = p;
        return;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const engine::Vector2 p = MousePoint(event.button.x, event.button.y, space);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (overlays_.PointerDown(p)) return;
        // The keyboard has the pointer; this press would fight it, and so would its release.
        if (steering_.holdsPointer()) {
          swallowRelease_ = true;
          return;
        }
      } else {
        if (overlays_.PointerUp(p)) return;
        // Dropped even if the steering has ended since the press; otherwise the game would get a
        // release whose press it never saw.
        if (swallowRelease_) {
          swallowRelease_ = false;
          return;
        }
      }
      break;
    }
    case SDL_FINGERDOWN: {
      const engine::Vector2 p = FingerPoint(event.tfinger.x, event.tfinger.y, space);
      // One finger at a time drives the overlays. A second one goes to the game if just a banner
      // is up, and is dropped under a modal.
      if (!overlayFinger_ && overlays_.PointerDown(p)) {
        overlayFinger_ = static_cast<long long>(event.tfinger.fingerId);
        return;
      }
      if (overlays_.isModal()) return;
      break;
    }
    case SDL_FINGERMOTION:
      // Matched by finger id, not position, so a finger that slides off the overlay still belongs
      // to it until it lifts.
      if (overlayFinger_ && *overlayFinger_ == static_cast<long long>(event.tfinger.fingerId)) {
        overlays_.PointerMove(FingerPoint(event.tfinger.x, event.tfinger.y, space));
        return;
      }
      if (overlays_.isModal()) return;
      break;
    case SDL_FINGERUP:
      if (overlayFinger_ && *overlayFinger_ == static_cast<long long>(event.tfinger.fingerId)) {
        overlayFinger_.reset();
        overlays_.PointerUp(FingerPoint(event.tfinger.x, event.tfinger.y, space));
        return;
      }
      if (overlays_.isModal()) return;
      break;
    default:
      break;
  }
  // The flag is only ever set here, never cleared, so a quit survives the later events of the same
  // frame.
  if (ForwardEvent(event, world_, space)) outcome.quit = true;
}

}  // namespace app::desktop
