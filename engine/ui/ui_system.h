#pragma once
// The UI's part of the loop, one per world (added on first use). After Update it fits the root
// canvases to the screen, runs every layout and brings localPosition up to date, so positions are
// laid out when LateUpdate, the renderer and tests read them. It also keeps the world's canvases
// and event systems, and builds the draw list the renderer and the event system share: what is
// drawn on top is what is hit first.
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class Canvas;
class EventSystem;
class World;

class UISystem : public FrameSystem {
 public:
  /// The world's UI system, added on first use.
  static UISystem& Of(World& world);
  /// The world's UI system, or null if it has none yet.
  static UISystem* Find(const World& world);

  void AfterUpdate(World&) override { UpdateCanvases(); }
  /// Root canvases fitted to the screen, every layout rebuilt, localPositions synced.
  void UpdateCanvases();

  /// Every drawn graphic, back to front: canvas layers by sortingOrder (hierarchy order when
  /// equal), each layer's graphics in hierarchy order. Inactive objects, disabled graphics and
  /// graphics without a RectTransform are left out.
  std::vector<UIDrawItem> BuildDrawList() const;
  void BuildDrawList(std::vector<UIDrawItem>& out) const;

  /// Text extents from the app's real fonts; empty: Text's built-in estimate.
  Text::Measurer textMeasurer;

  /// The enabled canvases (root and nested), in the order they were enabled.
  std::vector<Canvas*> canvases() const;
  /// The first enabled event system, or null.
  EventSystem* currentEventSystem() const;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(EventSystem& eventSystem);
  void Unregister(EventSystem& eventSystem);

 private:
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<EventSystem>> eventSystems_;
};

}  // namespace engine
