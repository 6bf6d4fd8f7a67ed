/*
 * Provides the shared steps of a card throw: look up a picture, put it on or read it from the
 * card's first child, and launch the card's body. Both the player's and the opponent's throws go
 * through these functions.
 */
#include "game/trading/card_throw.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/cards/card_data.h"

namespace game {

engine::TexturePtr FamilyPicture(const CardData* family, int girl, int picture) {
  // A missing family and an index outside either list both give null, so callers can pass drawn
  // indexes unchecked.
  if (!family || girl < 0 || girl >= static_cast<int>(family->textures.size())) return nullptr;
  const auto& pictures = family->textures[static_cast<std::size_t>(girl)].levelCardTexs;
  return picture >= 0 && picture < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(picture)]
                                                                     : nullptr;
}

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
  // x is drawn before z; swapping the two would change the throws that a given random sequence
  // produces.
  const float x = random.Range(-spreadX, spreadX);
  const float z = random.Range(-1.0f, 1.0f);
  // A velocity change ignores the body's mass. With from (0, 1, 0), to (0, 0, 4) and a spread of
  // 5, x lies in [-5, 5], y is -1 and z lies in [3, 5].
  if (auto* body = card.GetComponent<engine::Rigidbody>())
    body->AddForce(to - from + engine::Vector3{x, 0, z}, engine::ForceMode::VelocityChange);
}

}  // namespace game
