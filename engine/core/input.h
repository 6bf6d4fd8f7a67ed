#pragma once
// Pointer and touch input. The app (or a test, or the bot) injects events; each frame the world
// takes a snapshot, so "down this frame" and "up this frame" hold for exactly one frame. Two
// changes of the same button or finger between two frames are spread over two frames, so a quick
// tap is always seen as held for at least one frame.
#include <deque>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  Vector2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at `index`, or a default touch (with an error log) when out of range.
  Touch GetTouch(int index) const;
  bool GetKey(int keyCode) const;
  bool GetKeyDown(int keyCode) const;
  /// Key codes for the desk shortcuts (ASCII for letters and digits).
  static constexpr int kEscape = 27, kSpace = 32, kReturn = 13, kLeft = 1000, kRight = 1001, kUp = 1002, kDown = 1003;

  /// When on, the first finger also drives mouse button 0 and the mouse position, as on phones.
  bool simulateMouseWithTouches = true;

  // Injection; takes effect at the next frame's snapshot. Positions are in screen pixels with
  // the origin at the bottom left.
  void InjectPointerPosition(Vector2 position);
  void InjectPointerDown(Vector2 position, int button = 0);
  void InjectPointerUp(Vector2 position, int button = 0);
  void InjectTouchBegan(int fingerId, Vector2 position);
  void InjectTouchMoved(int fingerId, Vector2 position);
  void InjectTouchEnded(int fingerId, Vector2 position);
  void InjectKeyDown(int keyCode);
  void InjectKeyUp(int keyCode);
  /// Forgets every held button, finger and key (the window lost focus).
  void ReleaseAll();

  /// Takes the snapshot for a new frame (called by the world).
  void BeginFrame();

 private:
  enum class EventKind { Move, Down, Up, TouchBegan, TouchMoved, TouchEnded, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    int code;  // button, finger id or key
    Vector2 position;
  };
  struct Finger {
    int id;
    Vector2 position;
    Vector2 framePosition;  // position at the previous snapshot
    TouchPhase phase;
  };

  std::deque<Event> pending_;
  Vector2 mousePosition_;
  bool held_[kMouseButtons] = {};
  bool down_[kMouseButtons] = {};
  bool up_[kMouseButtons] = {};
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<int> keysHeld_;
  std::vector<int> keysDown_;
  int mouseFinger_ = -1;  // the finger that drives the simulated mouse
};

}  // namespace engine
