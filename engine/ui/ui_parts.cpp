/*
 * Sorts an object's components into the kinds the UI passes ask about and keeps the result until
 * the component list changes. The parts, the layout flag and the version are refilled together, so
 * they always describe the same reading. The owner is not part of the key, so one instance has to
 * stay with one object.
 */
#include "engine/ui/ui_parts.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine {

const std::vector<UIPart>& UIParts::Of(const GameObject& owner) const {
  // Before the first reading version_ is just its initial 0, which an owner's version could equal,
  // so read_ has to be tested too.
  if (read_ && version_ == owner.componentsVersion()) return parts_;
  parts_.clear();
  hasLayout_ = false;
  for (auto& c : owner.components()) {
    Component* comp = c.get();
    using Kind = UIPart::Kind;
    // The order of the tests is the walk's: a class that is two kinds counts as the first.
    if (auto* v = dynamic_cast<Canvas*>(comp)) parts_.push_back({Kind::Canvas, comp, v});
    else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) parts_.push_back({Kind::CanvasGroup, comp, g});
    else if (auto* m = dynamic_cast<Mask*>(comp)) parts_.push_back({Kind::Mask, comp, m});
    else if (auto* r = dynamic_cast<RectMask2D*>(comp)) parts_.push_back({Kind::RectMask2D, comp, r});
    else if (auto* gr = dynamic_cast<Graphic*>(comp)) parts_.push_back({Kind::Graphic, comp, gr});
    else if (auto* l = dynamic_cast<LayoutGroup*>(comp)) parts_.push_back({Kind::LayoutGroup, comp, l});
    else if (auto* f = dynamic_cast<ContentSizeFitter*>(comp)) parts_.push_back({Kind::ContentSizeFitter, comp, f});
    else continue;
    // The continue above skips unmatched components, so back() is always the part just added.
    hasLayout_ = hasLayout_ || parts_.back().kind == Kind::LayoutGroup || parts_.back().kind == Kind::ContentSizeFitter;
  }
  version_ = owner.componentsVersion();
  read_ = true;
  return parts_;
}

}  // namespace engine
