/*
 * Turns injected pointer, touch and key events into per-frame state. The Inject methods only
 * queue; BeginFrame consumes the queue in order and stops at the first event that must wait for
 * the next frame, such as a second change of the same button. It then rebuilds the touch list and,
 * when enabled, lets one finger drive mouse button 0. Queries read the state left by the last
 * BeginFrame, so it has to run before them in each frame.
 */
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace engine {
namespace {
bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }
}  // namespace

bool Input::GetMouseButton(int b) const { return ValidButton(b) && held_[b]; }
bool Input::GetMouseButtonDown(int b) const { return ValidButton(b) && down_[b]; }
bool Input::GetMouseButtonUp(int b) const { return ValidButton(b) && up_[b]; }

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Debug::LogError(fmt::format("Index out of bounds: touch {} of {}", index, touchCount()));
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetKey(int keyCode) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), keyCode) != keysHeld_.end();
}
bool Input::GetKeyDown(int keyCode) const {
  return std::find(keysDown_.begin(), keysDown_.end(), keyCode) != keysDown_.end();
}

void Input::InjectPointerPosition(Vector2 p) { pending_.push_back({EventKind::Move, 0, p}); }
void Input::InjectPointerDown(Vector2 p, int button) { pending_.push_back({EventKind::Down, button, p}); }
void Input::InjectPointerUp(Vector2 p, int button) { pending_.push_back({EventKind::Up, button, p}); }
void Input::InjectTouchBegan(int id, Vector2 p) { pending_.push_back({EventKind::TouchBegan, id, p}); }
void Input::InjectTouchMoved(int id, Vector2 p) { pending_.push_back({EventKind::TouchMoved, id, p}); }
void Input::InjectTouchEnded(int id, Vector2 p) { pending_.push_back({EventKind::TouchEnded, id, p}); }
void Input::InjectKeyDown(int key) { pending_.push_back({EventKind::KeyDown, key, {}}); }
void Input::InjectKeyUp(int key) { pending_.push_back({EventKind::KeyUp, key, {}}); }

// Queues releases instead of clearing the state, so the next BeginFrame still reports the
// button-up and the ended touches. Events not yet processed are dropped first, so a press still
// waiting there is never seen.
void Input::ReleaseAll() {
  pending_.clear();
  for (int b = 0; b < kMouseButtons; ++b) {
    if (held_[b]) pending_.push_back({EventKind::Up, b, mousePosition_});
  }
  for (auto& f : fingers_) pending_.push_back({EventKind::TouchEnded, f.id, f.position});
  for (int k : keysHeld_) pending_.push_back({EventKind::KeyUp, k, {}});
}

void Input::BeginFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  keysDown_.clear();
  // Ended fingers stay listed for one snapshot so GetTouch can report them. Erasing them now also
  // frees their ids for a new touch.
  std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
  for (auto& f : fingers_) {
    // Baseline for this frame's delta: a finger that goes from x = 10 to 14 to 20 within one frame
    // reports a delta of 10.
    f.framePosition = f.position;
    f.phase = TouchPhase::Stationary;
  }

  // Marks buttons that changed in this frame. With Down and Up queued together, this frame takes
  // Down (held and down are true) and defers Up; the next frame clears held and sets up.
  bool buttonChanged[kMouseButtons] = {};
  std::vector<int> keysChanged;
  auto finger = [this](int id) -> Finger* {
    for (auto& f : fingers_)
      if (f.id == id) return &f;
    return nullptr;
  };

  while (!pending_.empty()) {
    const Event e = pending_.front();
    bool defer = false;
    switch (e.kind) {
      case EventKind::Move: mousePosition_ = e.position; break;
      case EventKind::Down:
      case EventKind::Up: {
        if (!ValidButton(e.code)) break;
        bool down = e.kind == EventKind::Down;
        if (held_[e.code] == down) {  // no change: just a position update
          mousePosition_ = e.position;
          break;
        }
        if (buttonChanged[e.code]) {
          defer = true;
          break;
        }
        buttonChanged[e.code] = true;
        held_[e.code] = down;
        (down ? down_ : up_)[e.code] = true;
        mousePosition_ = e.position;
        break;
      }
      case EventKind::TouchBegan: {
        // If this id's previous touch ended in this same frame, the new one waits until that
        // finger is erased. A repeated began for a finger still down only moves it.
        if (Finger* f = finger(e.code)) {
          if (f->phase == TouchPhase::Ended) defer = true;
          else f->position = e.position;
          break;
        }
        fingers_.push_back({e.code, e.position, e.position, TouchPhase::Began});
        break;
      }
      case EventKind::TouchMoved: {
        Finger* f = finger(e.code);
        if (!f) break;
        if (f->phase == TouchPhase::Ended) {
          defer = true;
          break;
        }
        f->position = e.position;
        // A finger that began this frame stays Began even if it also moved, so its start is not
        // hidden.
        if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
        break;
      }
      case EventKind::TouchEnded: {
        Finger* f = finger(e.code);
        if (!f) break;
        if (f->phase == TouchPhase::Began) {  // seen for one frame before it ends
          defer = true;
          break;
        }
        f->position = e.position;
        f->phase = TouchPhase::Ended;
        break;
      }
      case EventKind::KeyDown:
      case EventKind::KeyUp: {
        bool down = e.kind == EventKind::KeyDown;
        if (GetKey(e.code) == down) break;
        // When a key goes down and up in one batch, the up waits, so GetKey is true for at least
        // one snapshot.
        if (std::find(keysChanged.begin(), keysChanged.end(), e.code) != keysChanged.end()) {
          defer = true;
          break;
        }
        keysChanged.push_back(e.code);
        if (down) {
          keysHeld_.push_back(e.code);
          keysDown_.push_back(e.code);
        } else {
          std::erase(keysHeld_, e.code);
        }
        break;
      }
    }
    if (defer) break;  // keep the order: the rest waits for the next frame
    pending_.pop_front();
  }

  touches_.clear();
  for (auto& f : fingers_) {
    Vector2 delta = f.phase == TouchPhase::Began ? Vector2{} : f.position - f.framePosition;
    touches_.push_back({f.id, f.position, delta, f.phase});
  }

  if (simulateMouseWithTouches) {
    // The driving finger can end while the simulation is switched off, and then the release step
    // below never sees it.
    if (mouseFinger_ >= 0 && !finger(mouseFinger_)) mouseFinger_ = -1;
    // Only a finger that begins in this frame can become the driver, so one already resting when
    // the driver lifts does not press the button.
    if (mouseFinger_ < 0) {
      for (auto& f : fingers_) {
        if (f.phase == TouchPhase::Began) {
          mouseFinger_ = f.id;
          held_[0] = down_[0] = true;
          break;
        }
      }
    }
    if (Finger* f = mouseFinger_ >= 0 ? finger(mouseFinger_) : nullptr) {
      mousePosition_ = f->position;
      if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) {
        held_[0] = false;
        up_[0] = true;
        mouseFinger_ = -1;
      }
    }
  }
}

}  // namespace engine
