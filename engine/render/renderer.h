#pragma once
// The base of everything drawn in the world (MeshRenderer, SpriteRenderer, TextMesh).
//
// A renderer draws, for each enabled Camera from Camera::allCameras (lowest depth first): every
// Renderer that isActiveAndEnabled() on an object whose layer the camera's cullingMask takes,
// placed by DrawTransform::Of(transform()) (which adds the animators' poses and alpha), with
// drawnMaterial(slot); then the particles() of every ParticleSystem that isActiveAndEnabled
// (stopped ones may still have particles finishing their lives). Opaque materials first,
// transparent ones back to front, ties broken by sortingOrder.
//
// Materials: each slot holds the shared asset and, once asked for, the renderer's own copy.
// material() makes that copy on first access and returns the same copy afterwards, so edits to
// it change this renderer only; sharedMaterial() stays the asset.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_pool.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  /// The first slot's asset (null when none is set).
  const MaterialPtr& sharedMaterial() const;
  /// Sets the first slot's asset; a copy made earlier is dropped.
  void set_sharedMaterial(MaterialPtr material);
  /// The renderer's own copy of the first slot, made on first access ("<name> (Instance)"; a
  /// fresh default material when the slot is empty).
  const MaterialPtr& material();
  /// Uses `material` itself in the first slot as the renderer's own: material() returns it
  /// without copying, and sharedMaterial() returns it too.
  void set_material(MaterialPtr material);

  int materialCount() const { return static_cast<int>(slots_.size()); }
  std::vector<MaterialPtr> sharedMaterials() const;
  void set_sharedMaterials(std::vector<MaterialPtr> materials);
  /// Own copies of every slot, made on first access per slot.
  std::vector<MaterialPtr> materials();
  /// What slot `index` draws with: the own copy when one was made, else the asset. Null (with an
  /// error) for a slot out of range.
  MaterialPtr drawnMaterial(int index = 0) const;
  /// True once the slot has its own copy (or was given one with set_material).
  bool HasOwnMaterial(int index = 0) const;

  /// Draw order among renderers of the same queue: higher draws later (on top).
  int sortingOrder = 0;
  /// Kept for the renderer's shadow pass, which the game does not use yet.
  bool castShadows = true;
  bool receiveShadows = true;

 protected:
  Renderer() = default;

 private:
  struct Slot {
    MaterialPtr shared;
    MaterialPtr own;
  };
  const MaterialPtr& OwnCopy(Slot& slot);

  PoolVector<Slot> slots_;
};

}  // namespace engine
