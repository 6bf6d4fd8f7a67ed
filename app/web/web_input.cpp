/*
 * Routes the canvas's touch and mouse events to the service overlays or to the game's input. The
 * browser callbacks recover the object from their user pointer and call its public methods. These
 * convert the point with the sizes SetSpace last stored, then pick the receiver. A press taken by
 * an overlay is remembered, by finger id or mouse flag, so that its release goes back to the
 * overlay wherever it happens.
 */
#include "app/web/web_input.h"

#include <emscripten/html5.h>

#include "app/desk/service_overlays.h"
#include "app/web/web_audio.h"
#include "engine/core/world.h"

namespace app::web {

namespace {

WebInput& Self(void* user) { return *static_cast<WebInput*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebInput& input = Self(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are down but did not change. Without this skip, a second
    // finger landing would begin the first one again.
    if (!t.isChanged) continue;
    const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: input.TouchStart(static_cast<int>(t.identifier), x, y); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: input.TouchMove(static_cast<int>(t.identifier), x, y); break;
      // Both touchend and touchcancel come here, so a touch the browser cancels does not stay down
      // in the game.
      default: input.TouchEnd(static_cast<int>(t.identifier), x, y); break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the canvas
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  // Only the left button presses and releases; moves pass whatever the button field holds.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  WebInput& input = Self(user);
  const double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: input.MouseDown(x, y); break;
    case EMSCRIPTEN_EVENT_MOUSEUP: input.MouseUp(x, y); break;
    default: input.MouseMove(x, y); break;
  }
  return EM_TRUE;
}

}  // namespace

WebInput::WebInput(engine::World& world, desk::ServiceOverlays& overlays, WebAudio& audio, const char* canvas)
    : world_(world), overlays_(overlays), audio_(audio), canvas_(canvas) {
  // The callbacks keep this address, so the object must stay in place until the destructor removes
  // them.
  emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas_, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas_, this, EM_TRUE, OnMouse);
  // A release outside the canvas still ends the press.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
}

WebInput::~WebInput() {
  // canvas_ is a bare pointer used again here, so the caller's string must outlive this object.
  emscripten_set_touchstart_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
}

void WebInput::SetSpace(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight) {
  // Sizes of zero or less become 1, which keeps ToDrawable from dividing by zero.
  cssWidth_ = cssWidth > 0 ? cssWidth : 1;
  cssHeight_ = cssHeight > 0 ? cssHeight : 1;
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

engine::Vector2 WebInput::ToDrawable(double x, double y) const {
  // With a 400x300 CSS canvas and an 800x600 buffer both scales are 2: the point (100, 50) becomes
  // (200, 500), as y is flipped to count from the bottom.
  const double sx = drawableWidth_ / cssWidth_, sy = drawableHeight_ / cssHeight_;
  return {static_cast<float>(x * sx), static_cast<float>(drawableHeight_ - y * sy)};
}

void WebInput::TouchStart(int id, double x, double y) {
  audio_.Resume();
  const engine::Vector2 p = ToDrawable(x, y);
  // One finger at a time can hold an overlay. While it does, further fingers are not offered to
  // the overlays and reach the game unless a modal one is up.
  if (!overlayFinger_ && overlays_.PointerDown(p)) {
    overlayFinger_ = id;
    return;
  }
  if (overlays_.isModal()) return;
  world_.input.InjectTouchBegan(id, p);
}

void WebInput::TouchMove(int id, double x, double y) {
  const engine::Vector2 p = ToDrawable(x, y);
  if (overlayFinger_ && *overlayFinger_ == id) {
    overlays_.PointerMove(p);
    return;
  }
  // Holds back moves of fingers the game already knows; their lift still gets through in TouchEnd.
  if (overlays_.isModal()) return;
  world_.input.InjectTouchMoved(id, p);
}

void WebInput::TouchEnd(int id, double x, double y) {
  const engine::Vector2 p = ToDrawable(x, y);
  if (overlayFinger_ && *overlayFinger_ == id) {
    overlayFinger_.reset();
    overlays_.PointerUp(p);
    return;
  }
  // A finger that went down before a modal overlay opened still lifts in the game.
  world_.input.InjectTouchEnded(id, p);
}

void WebInput::MouseDown(double x, double y) {
  audio_.Resume();
  const engine::Vector2 p = ToDrawable(x, y);
  if (overlays_.PointerDown(p)) {
    mouseOnOverlay_ = true;
    return;
  }
  if (overlays_.isModal()) return;
  world_.input.InjectPointerDown(p, 0);
}

void WebInput::MouseMove(double x, double y) {
  const engine::Vector2 p = ToDrawable(x, y);
  // Overlays are offered every move, pressed or not, and the game sees only those they decline.
  if (overlays_.PointerMove(p)) return;
  world_.input.InjectPointerPosition(p);
}

void WebInput::MouseUp(double x, double y) {
  const engine::Vector2 p = ToDrawable(x, y);
  // Where the press began decides, not where the button is released: a press begun in the game
  // also ends there, even over a banner.
  if (mouseOnOverlay_) {
    mouseOnOverlay_ = false;
    overlays_.PointerUp(p);
    return;
  }
  world_.input.InjectPointerUp(p, 0);
}

}  // namespace app::web
