/*
 * Makes the pieces that scene objects are put together from: materials, meshes, posed children,
 * labels, trigger boxes and particle bursts. The helpers that add a child create it through the
 * world under the given parent, pose it in the parent's frame and return a raw pointer to what
 * they made, while the trigger helper changes the object it is given. Meshes come out of a
 * MeshBuilder; the two small shapes are built once and shared, and the others are built anew on
 * each call.
 */
#include "game/content/stage_art.h"

#include "engine/render/mesh_builder.h"

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace game::content {

engine::MaterialPtr MakeMaterial(std::string name, engine::Color color, bool transparent, bool lit) {
  auto m = std::make_shared<engine::Material>(std::move(name));
  m->color = color;
  m->transparent = transparent;
  m->lit = lit;
  return m;
}

engine::GameObject* AddMeshChild(engine::World& world, engine::GameObject& parent, std::string name,
                                 engine::MeshPtr mesh, engine::MaterialPtr material, engine::Vector3 localPosition,
                                 engine::Vector3 localScale, engine::Vector3 localEuler) {
  engine::GameObject* go = world.CreateGameObject(std::move(name), &parent.transform());
  go->transform().set_localPosition(localPosition);
  go->transform().set_localScale(localScale);
  go->transform().set_localRotation(engine::Quaternion::Euler(localEuler.x, localEuler.y, localEuler.z));
  go->AddComponent<engine::MeshFilter>()->set_mesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
  return go;
}

engine::MeshPtr MergeParts(std::string name, const std::vector<MeshPart>& parts) {
  engine::MeshBuilder merged;
  for (const MeshPart& part : parts) {
    if (!part.shape) continue;
    // Each part is coloured in a builder of its own, because SetColor on the merged one would also
    // repaint the parts already in it. The shape itself is only read, so one SmallSphere can serve
    // many parts in different colours.
    engine::MeshBuilder piece;
    piece.Merge(*part.shape);
    piece.SetColor(part.color);
    merged.Merge(piece, part.position, engine::Quaternion::Euler(part.euler), part.scale);
  }
  return merged.Build(std::move(name));
}

engine::MeshPtr SmallSphere() {
  // Built on the first call and kept, so every caller holds the same mesh; vary a piece by its
  // scale or colour, not by editing the mesh.
  static const engine::MeshPtr mesh = [] {
    engine::MeshBuilder b;
    b.AddSphere({}, 0.5f, 14, 9);
    return b.Build("SmallSphere");
  }();
  return mesh;
}

engine::MeshPtr SmallCapsule() {
  static const engine::MeshPtr mesh = [] {
    engine::MeshBuilder b;
    b.AddCapsule({}, 0.5f, 2.0f, 10, 3);
    return b.Build("SmallCapsule");
  }();
  return mesh;
}

engine::TextMesh* AddLabel(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                           engine::Vector3 localPosition, float size, engine::Color color) {
  engine::GameObject* go = world.CreateGameObject(std::move(name), &parent.transform());
  go->transform().set_localPosition(localPosition);
  auto* label = go->AddComponent<engine::TextMesh>();
  label->text = std::move(text);
  label->characterSize = size;
  // With the anchor in the middle, localPosition is the text's centre, and longer text grows
  // equally to both sides.
  label->anchor = engine::TextMesh::Anchor::MiddleCenter;
  label->alignment = engine::TextMesh::Alignment::Center;
  label->color = color;
  return label;
}

engine::TextMesh* AddRoadWord(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                              float z, float size, float stretch) {
  // Deep violet reads on the pale road in sunlight and under the veil of a passed gate.
  engine::TextMesh* word =
      AddLabel(world, parent, std::move(name), std::move(text), {0, 0.03f, z}, size, {0.36f, 0.12f, 0.62f});
  // The quarter turn about X lays the text flat, so its local Y runs along the track. That is why
  // the stretch goes on Y: a stretch of 3 makes the word three times as long on the road but no
  // wider.
  word->transform().set_localEulerAngles({90, 0, 0});
  word->transform().set_localScale({1, stretch, 1});
  return word;
}

engine::MeshPtr BuildGateFrameMesh(std::string name, float width, float height) {
  engine::MeshBuilder b;
  // Width is measured between the posts' centres, and y = 0 is the road. For width 4 and height 3
  // the posts stand at x = -2 and 2 with 3.78 clear between them; the lintel spans y 2.97 to 3.27,
  // overlapping the post tops by 0.03 so no gap shows.
  const float half = width * 0.5f;
  b.AddBox({-half, height * 0.5f, 0}, {0.22f, height, 0.3f});
  b.AddBox({half, height * 0.5f, 0}, {0.22f, height, 0.3f});
  b.AddBox({0, height + 0.12f, 0}, {width + 0.3f, 0.3f, 0.34f});
  return b.Build(std::move(name));
}

void AddTriggerBox(engine::GameObject& go, engine::Vector3 center, engine::Vector3 size) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->set_isTrigger(true);
  box->set_center(center);
  box->set_size(size);
}

engine::ParticleSystem* AddBurst(engine::World& world, engine::GameObject& parent, std::string name,
                                 engine::Color color, int count, engine::Vector3 localPosition) {
  engine::GameObject* go = world.CreateGameObject(std::move(name), &parent.transform());
  go->transform().set_localPosition(localPosition);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.looping = false;
  ps->main.playOnAwake = true;
  ps->main.startLifetime = {0.6f, 1.0f};
  ps->main.startSpeed = {2.0f, 4.0f};
  ps->main.startSize = {0.15f, 0.35f};
  ps->main.startColor = color;
  ps->main.gravityModifier = 0.4f;
  // No steady stream: all the sparkles come from the single burst at time 0. At speeds of 2 to 4
  // over 0.6 to 1 second, one flies about 1.2 to 4 units before gravity bends its path.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back({0.0f, count});
  ps->shape.shape = engine::ParticleShape::Sphere;
  ps->shape.radius = 0.5f;
  // Together with playOnAwake, this makes switching the object on the thing that starts the burst.
  go->SetActive(false);
  return ps;
}

}  // namespace game::content
