#pragma once
// What the UI passes need to know of an object's components: which are canvases, canvas groups,
// masks, graphics or layout parts, with their typed pointers. Found by one dynamic_cast per
// component when the object's component list last changed (GameObject::componentsVersion), not
// on every walk; objects with none of these (a button's logic, a game behaviour) cost nothing
// more. Each user still checks destroyPending and enabled at use: only kinds are kept.
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutGroup;
class Mask;
class RectMask2D;

struct UIPart {
  enum class Kind : std::uint8_t { Canvas, CanvasGroup, Mask, RectMask2D, Graphic, LayoutGroup, ContentSizeFitter };
  Kind kind;
  Component* component;
  void* typed;  // the component as its kind's class (a cross cast may move the address)

  Canvas* canvas() const { return static_cast<Canvas*>(typed); }
  CanvasGroup* canvasGroup() const { return static_cast<CanvasGroup*>(typed); }
  Mask* mask() const { return static_cast<Mask*>(typed); }
  RectMask2D* rectMask() const { return static_cast<RectMask2D*>(typed); }
  Graphic* graphic() const { return static_cast<Graphic*>(typed); }
  LayoutGroup* layoutGroup() const { return static_cast<LayoutGroup*>(typed); }
  ContentSizeFitter* fitter() const { return static_cast<ContentSizeFitter*>(typed); }
};

class UIParts {
 public:
  /// The parts of `owner` in component order, read again if its component list changed.
  const std::vector<UIPart>& Of(const GameObject& owner) const;
  bool HasLayout(const GameObject& owner) const {
    Of(owner);
    return hasLayout_;
  }

 private:
  mutable std::vector<UIPart> parts_;
  mutable std::uint32_t version_ = 0;
  mutable bool read_ = false;
  mutable bool hasLayout_ = false;
};

}  // namespace engine
