// TrackFactory::SwitchSide lives with the stage objects it flips, so the running framework does
// not depend on them.
#include "engine/core/debug.h"
#include "game/running/track_factory.h"
#include "game/stage/gate.h"
#include "game/stage/item.h"
#include "game/stage/pad.h"

namespace game {

namespace {

// An object that lacks T is passed over silently, so a tag without its matching component does no
// harm to the rest of the flip.
template <class T>
void SwitchStateOf(engine::GameObject& object) {
  if (T* component = object.GetComponent<T>()) component->SwitchState();
}

// Copies the child pointers into a separate list, so the caller's loop does not depend on the live
// child list while SwitchState runs on those objects.
std::vector<engine::GameObject*> ChildrenOf(const engine::GameObject& parent) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* child : parent.transform().children()) out.push_back(&child->gameObject());
  return out;
}

}  // namespace

// Looks at the direct children of the track parent and goes one level deeper only for the two set
// tags. Objects with another tag are left as they are.
void TrackFactory::SwitchSide() {
  engine::GameObject* parent = trackObjectParent.get();
  if (!parent) {
    engine::Debug::LogWarning("TrackFactory: no track object parent; nothing to flip");
    return;
  }
  for (engine::GameObject* object : ChildrenOf(*parent)) {
    if (object->CompareTag("Gate")) {
      SwitchStateOf<Gate>(*object);
    } else if (object->CompareTag("Item")) {
      SwitchStateOf<Item>(*object);
    } else if (object->CompareTag("ItemSet")) {
      // Here the set's tag is enough: its children are not asked for their own tag, unlike those
      // of a pad set, which can mix items and pads.
      for (engine::GameObject* item : ChildrenOf(*object)) SwitchStateOf<Item>(*item);
    } else if (object->CompareTag("PadSet")) {
      for (engine::GameObject* child : ChildrenOf(*object)) {
        if (child->CompareTag("Item")) SwitchStateOf<Item>(*child);
        else if (child->CompareTag("Pad")) SwitchStateOf<Pad>(*child);
      }
    }
  }
}

}  // namespace game
