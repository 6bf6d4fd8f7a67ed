/*
 * Turns a world's active canvases into one ordered list of graphics, and keeps the registries of
 * canvases and event systems. Layers are sorted first, then each tree is walked depth first,
 * parents before children, with group state and clip handed down. UpdateCanvases fits and lays out
 * the root canvases; BuildDrawList runs no layout pass and takes the rects as they stand.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// While on is false, rect means nothing; on with a zero-sized rect means that no area is left.
struct Clip {
  bool on = false;
  Rect rect;
};

// The axis-aligned box around the four corners, so a rotated rect yields more than its own area: a
// 100 x 100 square turned by 45 degrees gives about 141 x 141.
Rect ScreenBounds(const RectTransform& rt) {
  auto corners = rt.GetWorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Spans 0..100 and 60..160 leave x 60, width 40. With 0..100 and 120..200 the width would be -20
// and becomes 0; the clip stays on, so disjoint masks leave nothing rather than lifting the clip.
Clip Intersect(Clip clip, Rect r) {
  if (!clip.on) return {true, r};
  float x0 = std::max(clip.rect.x, r.x), y0 = std::max(clip.rect.y, r.y);
  float x1 = std::min(clip.rect.x + clip.rect.width, r.x + r.width);
  float y1 = std::min(clip.rect.y + clip.rect.height, r.y + r.height);
  return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

// Has to agree with the mask cases in Walk, or a separately sorted canvas would be clipped
// differently from its neighbours.
bool ClipsChildren(const RectTransform& rt) {
  for (const UIPart& part : rt.uiParts()) {
    if (part.component->destroyPending()) continue;
    if (part.kind == UIPart::Kind::Mask && part.mask()->enabled()) return true;
    if (part.kind == UIPart::Kind::RectMask2D && part.rectMask()->enabled()) return true;
  }
  return false;
}

// Starts at the parent because an object's own mask applies to its children, which Walk handles.
Clip ClipAbove(const GameObject& go) {
  std::vector<const RectTransform*> masks;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    const RectTransform* rt = RectTransform::Of(t);
    if (rt && ClipsChildren(*rt)) masks.push_back(rt);
  }
  Clip clip;
  for (const RectTransform* rt : masks) clip = Intersect(clip, ScreenBounds(*rt));
  return clip;
}

// Compared element by element, these paths give hierarchy order: a parent's path is a prefix of
// its child's and sorts before it, as in {0} < {0, 2} < {1}.
std::vector<int> HierarchyPath(const Transform& t) {
  std::vector<int> path;
  for (const Transform* p = &t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// groups and clip are copies, so what one child adds does not reach its siblings.
void Walk(GameObject& go, const Canvas& layer, CanvasGroup::State groups, Clip clip, bool layerRoot,
          std::vector<UIDrawItem>& out) {
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  RectTransform* rt = RectTransform::Of(&go.transform());
  // Rects keep their parts; a plain transform among the UI (rare) is read afresh.
  UIParts unkept;
  const std::vector<UIPart>& parts = rt ? rt->uiParts() : unkept.Of(go);
  // One pass for what applies to the whole object, then its graphics.
  bool hideOwnGraphic = false, clips = false, hasGraphic = false;
  // Graphics wait for the second loop because a mask or canvas group may come after them in
  // component order and still applies to them.
  for (const UIPart& part : parts) {
    if (part.component->destroyPending()) continue;
    switch (part.kind) {
      // The layer's own canvas is exempt, or one with overrideSorting would end its own walk at
      // once.
      case UIPart::Kind::Canvas:
        // A nested canvas that is off hides its tree; one that sorts itself is its own layer.
        if (!layerRoot && (!part.canvas()->enabled() || part.canvas()->overrideSorting)) return;
        break;
      case UIPart::Kind::CanvasGroup:
        if (part.canvasGroup()->enabled()) groups = CanvasGroup::Combine(groups, *part.canvasGroup());
        break;
      case UIPart::Kind::Mask:
        clips = clips || part.mask()->enabled();
        hideOwnGraphic = hideOwnGraphic || (part.mask()->enabled() && !part.mask()->showMaskGraphic);
        break;
      case UIPart::Kind::RectMask2D:
        clips = clips || part.rectMask()->enabled();
        break;
      case UIPart::Kind::Graphic:
        hasGraphic = true;
        break;
      default:
        break;
    }
  }

  if (rt && hasGraphic) {
    const auto corners = rt->GetWorldCorners();
    const Rect localRect = rt->rect();
    for (const UIPart& part : parts) {
      if (part.kind != UIPart::Kind::Graphic) continue;
      Graphic* g = part.graphic();
      if (!g->isActiveAndEnabled()) continue;
      UIDrawItem item;
      item.canvas = &layer;
      item.graphic = g;
      item.corners = corners;
      item.localRect = localRect;
      item.color = g->color() * g->tintColor();
      // Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
      item.color.a *= groups.alpha;
      item.visible = !hideOwnGraphic;
      item.clipped = clip.on;
      item.clipRect = clip.rect;
      item.blocksRaycasts = groups.blocksRaycasts;
      out.push_back(item);
    }
  }
  // Narrowed only after the object's own items were added, so a mask limits its children and not
  // its own graphic.
  if (rt && clips) clip = Intersect(clip, ScreenBounds(*rt));
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), layer, groups, clip, false, out);
}

}  // namespace

UISystem& UISystem::Of(World& world) {
  if (UISystem* s = world.GetSystem<UISystem>()) return *s;
  return world.AddSystem<UISystem>();
}

UISystem* UISystem::Find(const World& world) { return world.GetSystem<UISystem>(); }

// Roots are held as Refs and resolved again in each loop, so one that goes away during fitting or
// layout is skipped.
void UISystem::UpdateCanvases() {
  std::vector<Ref<Canvas>> roots;
  for (Canvas* c : canvases())
    if (c->isRootCanvas()) roots.emplace_back(c);
  for (auto& r : roots)
    if (Canvas* c = r.get()) c->FitToScreen();
  for (auto& r : roots)
    if (Canvas* c = r.get(); c && c->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*c->rectTransform());
}

std::vector<UIDrawItem> UISystem::BuildDrawList() const {
  std::vector<UIDrawItem> out;
  BuildDrawList(out);
  return out;
}

// Clearing keeps the vector's capacity, so passing the same one each frame saves allocations.
void UISystem::BuildDrawList(std::vector<UIDrawItem>& out) const {
  out.clear();
  struct Layer {
    Canvas* canvas;
    std::vector<int> path;
  };
  std::vector<Layer> layers;
  for (Canvas* c : canvases()) {
    if (!c->rectTransform()) continue;
    if (!c->isRootCanvas()) {
      if (!c->overrideSorting) continue;  // drawn with the canvas above it
      // The walk begins at this canvas and never visits its ancestors, so a disabled canvas above
      // has to be looked for here.
      bool hidden = false;
      for (const Transform* t = c->transform().parent(); t && !hidden; t = t->parent())
        if (Canvas* above = t->gameObject().GetComponent<Canvas>(); above && !above->enabled()) hidden = true;
      if (hidden) continue;
    }
    layers.push_back({c, HierarchyPath(c->transform())});
  }
  // Lower sortingOrder comes first and ties follow the hierarchy: orders 1, 0, 1 at paths {2},
  // {3}, {0} come out as {3}, {0}, {2}.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.path < b.path;
  });
  for (const Layer& layer : layers) {
    GameObject& go = layer.canvas->gameObject();
    Walk(go, *layer.canvas, CanvasGroup::StateAbove(go), ClipAbove(go), true, out);
  }
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

// The earliest registered event system that is active wins; disabling it hands over to the next,
// and null means there is none.
EventSystem* UISystem::currentEventSystem() const {
  for (auto& r : eventSystems_)
    if (EventSystem* e = r.get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

// Drops dead entries, then ignores a canvas already present; a duplicate would put its graphics in
// the draw list twice.
void UISystem::Register(Canvas& canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(&canvas)) == canvases_.end())
    canvases_.emplace_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.id() == canvas.id(); });
}

void UISystem::Register(EventSystem& e) {
  std::erase_if(eventSystems_, [](const Ref<EventSystem>& r) { return !r; });
  if (std::find(eventSystems_.begin(), eventSystems_.end(), Ref<EventSystem>(&e)) == eventSystems_.end())
    eventSystems_.emplace_back(&e);
}

// Registering again afterwards appends at the end, which can change the one currentEventSystem
// picks.
void UISystem::Unregister(EventSystem& e) {
  std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r || r.id() == e.id(); });
}

}  // namespace engine
