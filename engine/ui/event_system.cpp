/*
 * Samples the pointer once per Update and runs the sample through Press, Move and Release, which
 * share the state of the current press in data_, clickHandler_ and pressed_. Each step raycasts
 * against the UI's draw list, climbs from the hit object to the nearest one with a fitting
 * handler, and calls the handlers there through Execute. UpdateHover keeps the hovered chain in
 * step with the latest hit. Handlers run in the middle of these steps and may change the scene, so
 * objects needed after a call are held as Ref and fetched again.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Two presses on the same click handler must be less than this far apart, press to press, to raise
// clickCount.
constexpr float kDoubleClickSeconds = 0.3f;

template <class I>
bool HasHandler(const GameObject& go) {
  // Disabled behaviours do not count, so the search in FindHandler climbs past an object whose
  // handlers are all off.
  for (auto& c : go.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && b->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  }
  return false;
}

/// The object at or above `start` with an enabled handler for I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (HasHandler<I>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

/// Calls every enabled handler for I on `go`. The handlers are collected first and looked up
/// again before each call, so one may destroy or disable the others (or the object).
template <class I, class Call>
void Execute(GameObject* go, Call call) {
  if (!go) return;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && b->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  }
  // A target that has been destroyed or switched off by an earlier handler is skipped, even though
  // it was enabled when the list was made.
  for (const Ref<Component>& r : targets) {
    auto* b = dynamic_cast<Behaviour*>(r.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<I*>(b)) call(*handler);
  }
}

// Climbs to the closest object with an enabled Selectable, so a press on a label inside a button
// counts as a press on the button.
GameObject* NearestSelectable(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return &t->gameObject();
  return nullptr;
}

// All four edges belong to the rect, so a point exactly on the border of a clip area still hits.
bool InsideInclusive(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

// A cheap first test against the drawn corners' bounds, so a long list costs a few compares per
// element missed; the graphic's own test decides the rest. The slack covers the rounding of the
// exact test, which works in the element's local space.
bool NearDrawnBounds(const UIDrawItem& item, Vector2 p) {
  float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
  for (const Vector3& c : item.corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // The slack grows with the coordinates, as float rounding does: bounds from 0 to 1000 on both
  // axes give 0.01 + 0.02 = 0.03.
  const float slack = 0.01f + 1e-5f * (std::fabs(x0) + std::fabs(x1) + std::fabs(y0) + std::fabs(y1));
  return p.x >= x0 - slack && p.x <= x1 + slack && p.y >= y0 - slack && p.y <= y1 + slack;
}

}  // namespace

EventSystem* EventSystem::current(const World& world) {
  UISystem* ui = UISystem::Find(world);
  return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
  UISystem& ui = UISystem::Of(world());
  ui.Register(*this);
  // Register has to come first: only then does currentEventSystem tell whether this one was chosen
  // or has to wait.
  if (ui.currentEventSystem() != this)
    Debug::LogWarning(fmt::format("There are two event systems in the scene; '{}' waits while the first one is on",
                                  gameObject().name()));
}

void EventSystem::OnDisable() {
  if (UISystem* ui = UISystem::Find(world())) ui->Unregister(*this);
  // The press and the hover are dropped without sending PointerUp, EndDrag or PointerExit.
  ClearPointer();
  hovered_.clear();
}

void EventSystem::ClearPointer() {
  pressed_ = false;
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  clickHandler_ = nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 position) const {
  std::vector<RaycastResult> out;
  UISystem* ui = UISystem::Find(world());
  if (!ui) return out;
  std::vector<UIDrawItem> items = ui->BuildDrawList();
  // The list is in draw order, so walking it backwards gives the topmost hit first. The tests run
  // from cheap to costly, with the graphic's own Raycast last.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clipped && !InsideInclusive(it->clipRect, position)) continue;
    if (!NearDrawnBounds(*it, position) || !it->graphic->Raycast(position)) continue;
    out.push_back({&it->graphic->gameObject(), it->graphic, it->canvas});
  }
  return out;
}

GameObject* EventSystem::TopHit(Vector2 position, const Canvas** canvas) const {
  std::vector<RaycastResult> hits = RaycastAll(position);
  if (canvas) *canvas = hits.empty() ? nullptr : hits.front().canvas;
  return hits.empty() ? nullptr : hits.front().gameObject;
}

// Raycasts afresh from the current input instead of reading hovered_, so the answer does not
// depend on whether Update has run yet this frame.
bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(ReadPointer().position).empty(); }

EventSystem::PointerSample EventSystem::ReadPointer() const {
  const Input& in = world().input;
  PointerSample p;
  // Without touches, or when touches drive the mouse, button 0 is the pointer and id keeps its
  // default of -1. Otherwise the first touch is read, and it counts as held in every phase but
  // Ended and Canceled.
  if (in.simulateMouseWithTouches || in.touchCount() == 0) {
    p.down = in.GetMouseButtonDown(0);
    p.up = in.GetMouseButtonUp(0);
    p.held = in.GetMouseButton(0);
    p.position = in.mousePosition();
    p.touch = in.touchCount() > 0;
    return p;
  }
  Touch t = in.GetTouch(0);
  p.id = t.fingerId;
  p.position = t.position;
  p.touch = true;
  p.down = t.phase == TouchPhase::Began;
  p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  p.held = !p.up;
  return p;
}

void EventSystem::Update() {
  if (current(world()) != this) return;
  const PointerSample p = ReadPointer();
  const bool moved = !hasLastPosition_ || !(p.position == lastPosition_);
  lastPosition_ = p.position;
  hasLastPosition_ = true;
  // An idle pointer stops here, before the cost of a canvas pass and a raycast. An open press
  // always goes on.
  if (!p.down && !p.up && !p.held && !pressed_ && !moved) return;

  // Hits must see what this frame's Update calls so far have built or moved.
  UISystem::Of(world()).UpdateCanvases();
  // These are separate ifs, not a chain, so a tap that goes down and up within one frame is both
  // pressed and released in this Update.
  if (p.down && !pressed_) Press(p);
  if (pressed_ && (p.held || p.up)) Move(p);  // before the release, so the last movement counts
  if (pressed_ && p.up) Release(p);
  if (!pressed_ && !p.up && !p.held && moved && !p.touch) UpdateHover(TopHit(p.position));
}

void EventSystem::Press(const PointerSample& p) {
  const Canvas* canvas = nullptr;
  Ref<GameObject> hit = TopHit(p.position, &canvas);
  // Saved before data_ is reset below, since the double-click test still needs the values of the
  // previous press.
  const int clicks = data_.clickCount;
  const float clickTime = data_.clickTime;
  data_ = PointerEventData{};
  data_.pointerId = p.id;
  data_.position = data_.pressPosition = p.position;
  data_.eligibleForClick = true;
  data_.pointerCurrentRaycast = hit;
  pressed_ = true;
  touchPress_ = p.touch;
  // Read before any handler runs, while the canvas pointer still holds. At a scaleFactor of 0.5
  // the default 10 becomes 5 screen pixels; a press that hits nothing uses a factor of 1.
  dragThresholdPixels_ = pixelDragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);

  UpdateHover(hit.get());
  // Pressing anything but the selection clears it; a selectable selects itself on the press.
  if (NearestSelectable(hit.get()) != selected_.get()) selected_ = nullptr;

  Ref<GameObject> down = FindHandler<IPointerDownHandler>(hit.get());
  Execute<IPointerDownHandler>(down.get(), [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // Searched after the down handlers have run, so a click handler they have just disabled is
  // passed over.
  GameObject* click = FindHandler<IPointerClickHandler>(hit.get());
  // Without a down handler the click handler's object stands in as the pressed one, so it is the
  // one that gets PointerUp.
  data_.pointerPress = down ? down : Ref<GameObject>(click);
  clickHandler_ = click;

  const float now = world().time.unscaledTime();
  // Presses on one button at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap is 0.4. A
  // press elsewhere in between also starts the count again, because it replaces lastPress_.
  const bool again = click && lastPress_ == Ref<GameObject>(click) && now - clickTime < kDoubleClickSeconds;
  data_.clickCount = again ? clicks + 1 : 1;
  data_.clickTime = now;
  lastPress_ = click;

  data_.pointerDrag = FindHandler<IDragHandler>(hit.get());
  // The handler gets data_ itself, so a change it makes to useDragThreshold is what Move will
  // read.
  Execute<IInitializePotentialDragHandler>(data_.pointerDrag.get(), [this](IInitializePotentialDragHandler& h) {
    h.OnInitializePotentialDrag(data_);
  });
}

void EventSystem::Move(const PointerSample& p) {
  // data_.position still holds the point of the last Press or Move, so it must be read before it
  // is overwritten.
  data_.delta = p.position - data_.position;
  data_.position = p.position;
  if (data_.delta == Vector2{}) return;
  data_.pointerCurrentRaycast = TopHit(p.position);
  UpdateHover(data_.pointerCurrentRaycast.get());
  if (!data_.pointerDrag) return;
  if (!data_.dragging) {
    const float threshold = data_.useDragThreshold ? dragThresholdPixels_ : 0.0f;
    // Compares squares to avoid a root, and measures from the press, not from the last frame. With
    // a threshold of 5, an offset of (3, 4) gives 25, which is not below 25, so the drag begins.
    if ((p.position - data_.pressPosition).sqrMagnitude() < threshold * threshold) return;
    data_.dragging = true;
    Execute<IBeginDragHandler>(data_.pointerDrag.get(), [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // A drag taken over by another object (a list scrolled from one of its buttons) ends that
  // object's press, and no click follows.
  if (data_.pointerPress && !(data_.pointerPress == data_.pointerDrag)) {
    // The press is cleared before the call, so Release finds nothing to send a second PointerUp
    // to.
    Ref<GameObject> press = data_.pointerPress;
    data_.pointerPress = nullptr;
    data_.eligibleForClick = false;
    clickHandler_ = nullptr;
    Execute<IPointerUpHandler>(press.get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  }
  Execute<IDragHandler>(data_.pointerDrag.get(), [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(const PointerSample& p) {
  data_.position = p.position;
  Ref<GameObject> hit = TopHit(p.position);
  data_.pointerCurrentRaycast = hit;
  // Copied because the handlers below may disable this event system, and ClearPointer would then
  // empty the originals.
  Ref<GameObject> press = data_.pointerPress;
  Ref<GameObject> drag = data_.pointerDrag;
  const bool dragged = data_.dragging;
  const bool clickable = data_.eligibleForClick;
  Ref<GameObject> clickTarget = clickHandler_;
  pressed_ = false;

  Execute<IPointerUpHandler>(press.get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // The objects with the handlers are compared, not the graphics hit: pressing a button's icon and
  // releasing on its label still clicks.
  GameObject* clickNow = FindHandler<IPointerClickHandler>(hit.get());
  if (clickable && clickNow && clickTarget.get() == clickNow)
    Execute<IPointerClickHandler>(clickNow, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (dragged) Execute<IEndDragHandler>(drag.get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });

  // Cleared only now, so the handlers above still see the drag and press in data_.
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  clickHandler_ = nullptr;
  // A finger leaves the screen; a mouse stays where it is.
  UpdateHover(touchPress_ ? nullptr : TopHit(p.position));
}

void EventSystem::UpdateHover(GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
  auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& r) {
    return std::find(list.begin(), list.end(), r) != list.end();
  };
  // Only the difference is sent. Moving from an icon to a label in the same button exits the icon
  // and enters the label; the button and its ancestors hear nothing.
  std::vector<Ref<GameObject>> exits, enters;
  for (auto& r : hovered_)
    if (!contains(chain, r)) exits.push_back(r);
  for (auto& r : chain)
    if (!contains(hovered_, r)) enters.push_back(r);
  // Stored before any handler runs, so the new chain is already in place if one of them disables
  // this event system and clears it.
  hovered_ = chain;
  data_.pointerEnter = hit;
  for (auto& r : exits)
    Execute<IPointerExitHandler>(r.get(), [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (auto& r : enters)
    Execute<IPointerEnterHandler>(r.get(), [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

}  // namespace engine
