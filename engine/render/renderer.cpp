/*
 * Keeps a renderer's material slots, each pairing a shared asset with an optional own copy.
 * Reading the shared side creates no copy; material() and materials() create missing ones through
 * OwnCopy, and drawing prefers the copy. Assigning an asset drops the copy, while assigning an own
 * material fills both halves of the slot.
 */
#include "engine/render/renderer.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Lets sharedMaterial() return a reference that outlives the call when there are no slots.
const MaterialPtr kNoMaterial;

}  // namespace

const MaterialPtr& Renderer::sharedMaterial() const { return slots_.empty() ? kNoMaterial : slots_[0].shared; }

void Renderer::set_sharedMaterial(MaterialPtr material) {
  if (slots_.empty()) slots_.emplace_back();
  slots_[0] = {std::move(material), nullptr};
}

// The returned reference points into slots_, so don't hold it across a call that adds or replaces
// slots.
const MaterialPtr& Renderer::OwnCopy(Slot& slot) {
  if (!slot.own) {
    slot.own = slot.shared ? std::make_shared<Material>(*slot.shared) : std::make_shared<Material>("Default-Material");
    slot.own->name += " (Instance)";
  }
  return slot.own;
}

const MaterialPtr& Renderer::material() {
  if (slots_.empty()) slots_.emplace_back();
  return OwnCopy(slots_[0]);
}

void Renderer::set_material(MaterialPtr material) {
  if (slots_.empty()) slots_.emplace_back();
  // Both halves now name one object, so edits made through material() also show in
  // sharedMaterial().
  slots_[0].shared = material;
  slots_[0].own = std::move(material);
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const {
  std::vector<MaterialPtr> out;
  for (const Slot& s : slots_) out.push_back(s.shared);
  return out;
}

void Renderer::set_sharedMaterials(std::vector<MaterialPtr> materials) {
  slots_.clear();
  for (auto& m : materials) slots_.push_back({std::move(m), nullptr});
}

std::vector<MaterialPtr> Renderer::materials() {
  std::vector<MaterialPtr> out;
  for (Slot& s : slots_) out.push_back(OwnCopy(s));
  return out;
}

MaterialPtr Renderer::drawnMaterial(int index) const {
  if (index < 0 || index >= materialCount()) {
    // Index 0 on a renderer without slots gives null quietly; the other bad indices are logged.
    if (index != 0 || !slots_.empty())
      Debug::LogError(fmt::format("Renderer on '{}': material slot {} is out of range ({} slots)", gameObject().name(),
                                  index, slots_.size()));
    return nullptr;
  }
  const Slot& s = slots_[static_cast<std::size_t>(index)];
  return s.own ? s.own : s.shared;
}

bool Renderer::HasOwnMaterial(int index) const {
  return index >= 0 && index < materialCount() && slots_[static_cast<std::size_t>(index)].own != nullptr;
}

}  // namespace engine
