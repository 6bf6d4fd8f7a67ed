#pragma once
// A scene object that stands for an object template: it stays inactive in the scene and
// carries the builder its clones are made from. The table's card, scam card, button and picture
// templates are such objects, so the scene shows where each template comes from and the code
// clones "the Card object" the way a designer would think of it.
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace game {

class ObjectTemplate : public engine::Component {
 public:
  engine::PrefabPtr prefab;
};

/// Makes an inactive template object named `name` under `parent` for `prefab`.
engine::GameObject* MakeTemplateObject(engine::World& world, engine::PrefabPtr prefab, engine::Transform* parent);

/// A fresh clone of `templateObject` under `parent`, or null (logged) when it is no template.
engine::GameObject* CloneTemplate(engine::World& world, engine::GameObject* templateObject,
                                  engine::Transform* parent = nullptr);

}  // namespace game
