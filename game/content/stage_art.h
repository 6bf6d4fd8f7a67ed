#pragma once
// The stage's look, built in code: the palette of materials and the small helpers that put a
// mesh, a label or a trigger on a scene object. Shared by the track-object templates, the runner
// template and the scenery.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"

namespace game::content {

/// The two sides' colours: angel is sky blue and gold, devil crimson and violet.
struct SidePalette {
  static constexpr engine::Color kAngel{0.45f, 0.75f, 1.0f, 1};
  static constexpr engine::Color kAngelGlow{1.0f, 0.9f, 0.45f, 1};
  static constexpr engine::Color kDevil{0.92f, 0.2f, 0.3f, 1};
  static constexpr engine::Color kDevilGlow{0.6f, 0.2f, 0.85f, 1};
};

engine::MaterialPtr MakeMaterial(std::string name, engine::Color color, bool transparent = false, bool lit = true);

/// A child named `name` under `parent` carrying `mesh` with `material`, at a local pose.
engine::GameObject* AddMeshChild(engine::World& world, engine::GameObject& parent, std::string name,
                                 engine::MeshPtr mesh, engine::MaterialPtr material, engine::Vector3 localPosition,
                                 engine::Vector3 localScale = engine::Vector3::one(),
                                 engine::Vector3 localEuler = {});
/// One piece of a look that draws as a single mesh: a shape placed (scaled, then turned by Euler
/// angles, then moved) and coloured per vertex.
struct MeshPart {
  engine::MeshPtr shape;
  engine::Color color;
  engine::Vector3 position;
  engine::Vector3 scale = engine::Vector3::one();
  engine::Vector3 euler = {};
};
/// The parts merged into one vertex-coloured mesh: a look of many pieces costs one draw (give it
/// a white material).
engine::MeshPtr MergeParts(std::string name, const std::vector<MeshPart>& parts);
/// Low-poly sphere and capsule (same sizes as the engine's primitives) for small pieces.
engine::MeshPtr SmallSphere();
engine::MeshPtr SmallCapsule();

/// A world-space label under `parent`.
engine::TextMesh* AddLabel(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                           engine::Vector3 localPosition, float size, engine::Color color);
/// A label painted on the road (just over it, at `z` along the track from `parent`), stretched
/// along the road by `stretch` as road markings are so that it reads from the low run camera.
/// Words on the road stay below the horizon all the way in; a sign standing over the camera's
/// eye rises into the top bar as it comes near.
engine::TextMesh* AddRoadWord(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                              float z, float size, float stretch);
/// A trigger box on `go` (centre and size in its own frame).
void AddTriggerBox(engine::GameObject& go, engine::Vector3 center, engine::Vector3 size);
/// Two posts and a lintel, open in the middle, standing on the road (a gate's frame).
engine::MeshPtr BuildGateFrameMesh(std::string name, float width, float height);
/// A one-shot burst of sparkles, inactive until an effect switches it on.
engine::ParticleSystem* AddBurst(engine::World& world, engine::GameObject& parent, std::string name,
                                 engine::Color color, int count, engine::Vector3 localPosition);

}  // namespace game::content
