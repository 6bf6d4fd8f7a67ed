/*
 * Gathers the child walls into three lists that share one index, then spaces, numbers and colours
 * them by that index, so the order of the children is the order along the track.
 */
#include "game/stage/finish_wall_manager.h"

#include <string>

#include "engine/math/color.h"
#include "engine/render/mesh_renderer.h"
#include "game/stage/player.h"

namespace game {

void FinishWallManager::Awake() {
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& wall = child->gameObject();
    walls.emplace_back(child);
    auto* renderer = wall.GetComponent<engine::MeshRenderer>();
    // A wall without a renderer still adds a null entry, which keeps the three lists aligned.
    materials.push_back(renderer ? renderer->material() : nullptr);
    texts.emplace_back(wall.GetComponentInChildren<engine::TextMesh>(true));
  }

  const std::size_t n = walls.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float index = static_cast<float>(i);
    if (engine::Transform* wall = walls[i].get()) {
      engine::Vector3 p = wall->localPosition();
      // The offset is added to the wall's own z: with a distance of 4, the third wall moves by 8.
      p.z += distance * index;
      wall->set_localPosition(p);
    }
    // The walls count down to the last one a full rush can reach.
    if (engine::TextMesh* label = texts[i].get())
      label->text = "#" + std::to_string(Player::kMaxFinishWalls - static_cast<int>(i));
    // Dividing by n keeps the hue below 1, which would be the same red as 0: ten walls run from 0
    // to 0.9.
    if (const engine::MaterialPtr& material = materials[i])
      material->color = engine::Color::HSVToRGB(index / static_cast<float>(n), 1, 1);
  }
}

}  // namespace game
