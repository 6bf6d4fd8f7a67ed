#pragma once
// Turns pointer input into UI events. One event system is current per world (the first enabled
// one; others wait). Each Update it reads world().input: mouse button 0, which a touch drives on
// phones (or, with that simulation off, the first touch). It hits the raycast-target graphics of
// all canvases, topmost first (the draw order reversed), skipping those under a canvas group
// that blocks no raycasts, and sends:
//   press:   PointerDown to the nearest down handler up from the hit; the click handler and the
//            drag handler are remembered (InitializePotentialDrag goes to the latter);
//   moving:  once the pointer is pixelDragThreshold reference pixels from the press, BeginDrag,
//            then Drag with the frame's delta each frame it moves. A drag that takes over from a
//            different object ends its press: PointerUp to it and no click;
//   release: PointerUp to the pressed object, Click if released over the same click handler,
//            EndDrag if dragging;
//   hover:   PointerEnter / PointerExit along the hierarchy of the hit (a touch exits on
//            release).
// Every object is held by id between calls and looked up again before each call, so a handler
// may destroy anything, itself included.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct RaycastResult {
  /// The hit graphic's object; pointers are valid for the current call only.
  GameObject* gameObject = nullptr;
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
};

class EventSystem : public Behaviour {
 public:
  // Before game behaviours, so their Update already sees this frame's clicks.
  static constexpr int kExecutionOrder = -1000;

  /// The world's current event system, or null.
  static EventSystem* current(const World& world);

  /// In reference pixels (scaled by the pressed canvas's scaleFactor).
  float pixelDragThreshold = 10;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }
  /// The pointer is over a raycast target now.
  bool IsPointerOverGameObject() const;
  /// Everything under a screen point that catches the pointer, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct PointerSample {
    bool down = false, up = false, held = false, touch = false;
    int id = -1;
    Vector2 position;
  };
  PointerSample ReadPointer() const;
  GameObject* TopHit(Vector2 position, const Canvas** canvas = nullptr) const;
  void Press(const PointerSample& p);
  void Move(const PointerSample& p);
  void Release(const PointerSample& p);
  void UpdateHover(GameObject* hit);
  void ClearPointer();

  PointerEventData data_;
  std::vector<Ref<GameObject>> hovered_;  // the hit and its ancestors, from the hit up
  Ref<GameObject> clickHandler_;
  Ref<GameObject> selected_;
  Ref<GameObject> lastPress_;
  float dragThresholdPixels_ = 10;
  bool pressed_ = false;
  bool touchPress_ = false;
  bool hasLastPosition_ = false;
  Vector2 lastPosition_;
};

}  // namespace engine
