#include "game/trading/card_throw.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void SetCardFace(engine::GameObject& card, const engine::TexturePtr& picture) {
  if (card.transform().childCount() == 0) return;
  auto* renderer = card.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  if (engine::MaterialPtr m = renderer->material()) m->mainTexture = picture;
}

engine::TexturePtr CardFace(engine::GameObject& card) {
  if (card.transform().childCount() == 0) return nullptr;
  auto* renderer = card.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  const engine::MaterialPtr m = renderer ? renderer->material() : nullptr;
  return m ? m->mainTexture : nullptr;
}

void ThrowCard(engine::GameObject& card, engine::Vector3 from, engine::Vector3 to, float spreadX,
               engine::Random& random) {
  card.transform().set_position(from);
  const float x = random.Range(-spreadX, spreadX);
  const float z = random.Range(-1.0f, 1.0f);
  if (auto* body = card.GetComponent<engine::Rigidbody>())
    body->AddForce(to - from + engine::Vector3{x, 0, z}, engine::ForceMode::VelocityChange);
}

}  // namespace game
