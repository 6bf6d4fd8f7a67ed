#pragma once
// Draws the world through every enabled camera, lowest depth first: the camera's clear (solid
// colour or depth only), then its mesh and sprite renderers, opaque front to back, the sky
// gradient where they left the view uncovered, then transparent back to front. Meshes, sprites, texts and particles wholly outside the camera's
// view (beyond its far plane included) are skipped before anything is handed to GL. Opaque
// draws of one mesh part with one texture and lighting go as one instanced call (up to
// kInstances at a time): the track's pieces and the gates share a few meshes, and a software
// driver spends more per call than per triangle.
#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/font_atlas.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/mesh_cache.h"
#include "app/desktop/texture_cache.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"

namespace engine {
class Camera;
class Renderer;
class World;
}  // namespace engine

namespace app::desktop {

class WorldRenderer {
 public:
  WorldRenderer(TextureCache& textures, FontAtlas& font);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// False when a shader failed to build (already logged).
  bool ok() const { return ok_; }
  /// Draws into the bound framebuffer of `width` x `height` pixels.
  void Render(engine::World& world, int width, int height);
  void Collect() { meshes_.Collect(); }
  /// Moves every camera's eye by this much in its own frame for the next frames (the haptics'
  /// camera shake); the world's cameras themselves stay where they are.
  void set_viewOffset(const glm::vec3& offset) { viewOffset_ = offset; }
  /// Draw calls and triangles of the last Render.
  int drawCalls() const { return drawCalls_; }
  long triangles() const { return triangles_; }

 private:
  struct Draw {
    const GlMesh* mesh = nullptr;  // null: the sprite quad
    GLsizei indexCount = 0;
    size_t indexOffset = 0;
    engine::MaterialPtr material;
    engine::TexturePtr texture;
    engine::Color tint;
    glm::mat4 model{1.0f};
    bool mirrored = false;
    bool transparent = false;
    float distance = 0;
    int sortingOrder = 0;
    float spriteQuad[4 * kFloatsPerVertex] = {};
    // Particle cards in world space or glyphs in the text's local space, six vertices each (one
    // draw per particle system or text).
    std::vector<float> cards;
    bool glyphs = false;  // cards sample the glyph atlas
  };

  void DrawSky(const engine::Camera& camera, const engine::Material& sky);
  void Collect(engine::World& world, const engine::Camera& camera, const glm::vec3& eye);
  void CollectText(engine::World& world, const engine::Camera& camera, const glm::vec3& eye);
  void CollectParticles(engine::World& world, const engine::Camera& camera, const glm::vec3& eye);
  void Submit(const Draw& d);
  /// Opaque mesh draws that differ only in placement and tint, nearest first; one GL call each.
  void SubmitInstanced(const std::vector<const Draw*>& sameMesh);
  /// Hands `count` (at most kInstances) draws' placements and tints to the lit shader.
  void SetInstances(const Draw* const* draws, size_t count);

  TextureCache& textures_;
  FontAtlas& font_;
  MeshCache meshes_;
  GlProgram lit_;
  GlProgram sky_;
  GLuint skyTexture_ = 0;
  // The gradient last uploaded (NaN at first, so the first frame uploads).
  static constexpr int kSkySamples = 256;
  std::array<float, kSkySamples * 4> skySamples_;
  GLuint emptyVao_ = 0;
  GLuint quadVao_ = 0;
  GLuint quadVbo_ = 0;
  GLuint quadEbo_ = 0;
  GLuint cardsVao_ = 0;
  GLuint cardsVbo_ = 0;
  engine::TexturePtr dot_;
  bool ok_ = false;
  int drawCalls_ = 0;
  long triangles_ = 0;
  std::vector<Draw> draws_;
  // Placement and tint per instance; a draw without instancing uses the first.
  static constexpr int kInstances = 32;
  std::vector<float> instanceModels_;
  std::vector<float> instanceTints_;
  // The camera being drawn: whatever lies wholly outside it is not collected.
  engine::Frustum frustum_;
  glm::vec3 viewOffset_{0.0f};
};

}  // namespace app::desktop
