/*
 * Draws the world once per camera: opaque meshes first, then the sky behind them, then see-through
 * things blended over both. For each camera Render sets frustum_, and Collect, CollectText and
 * CollectParticles turn visible objects into entries of draws_; Collect goes first because it
 * empties the list. Render then sorts pointers into draws_, so the list must not change until the
 * last Submit. A draw is an indexed mesh, a sprite quad or a list of card vertices, and all three
 * use the lit shader, whose per-instance arrays SetInstances fills.
 */
#include "app/desktop/world_renderer.h"

#include "app/desktop/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_transform.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace app::desktop {

namespace {

// gl_InstanceID picks the matrix and the tint. It is 0 in a plain draw call, so single draws read
// slot 0 of the same arrays. The cross products avoid a matrix inverse: for a scale of (2, 1, 1)
// they give (1, 2, 2), which is the inverse transpose (0.5, 1, 1) times the determinant 2.
constexpr const char* kLitVertex = R"(
precision highp float;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uModels[32];
uniform vec4 uTints[32];
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vTint;
out float vDistance;
void main() {
  mat4 model = uModels[gl_InstanceID];
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose up to a positive factor (the fragment normalises): its columns are
  // the placement's cross products, turned round for a mirrored placement.
  mat3 m = mat3(model);
  vec3 c0 = cross(m[1], m[2]);
  float handed = dot(m[0], c0) < 0.0 ? -1.0 : 1.0;
  vNormal = mat3(c0, cross(m[2], m[0]), cross(m[0], m[1])) * aNormal * handed;
  vUV = aUV;
  vColor = aColor;
  vTint = uTints[gl_InstanceID];
  vDistance = length(world.xyz - uEye);
  gl_Position = uViewProj * world;
}
)";

// Texel, vertex colour and tint are multiplied, so white in one of them leaves the others as they
// are. Fog blends linearly: with a range of 10 to 50, a fragment at distance 30 gets f = 0.5. The
// lower bound of 1e-3 keeps the division defined when both fog distances are equal. Fog changes
// the colour but not the alpha, so soft edges keep their shape.
constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vTint;
in float vDistance;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uAlphaOnly;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUV);
  // Glyphs keep their coverage in the red channel.
  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 base = t * vColor * vTint;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    // Meshes without normals are lit as if facing the sun, so they stay readable.
    float facing = 1.0;
    if (dot(vNormal, vNormal) > 1e-8) facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    rgb *= uAmbient + uLightColor * facing;
  }
  if (uFogColor.a > 0.0) {
    float f = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// The corners come from gl_VertexID alone, without a vertex buffer: 0, 1 and 2 give (-1, -1), (3,
// -1) and (-1, 3), a triangle that contains the whole square from -1 to 1. With z and w both 1,
// the depth comes out at the far plane.
constexpr const char* kSkyVertex = R"(
precision highp float;
uniform mat4 uInverseViewProj;
out vec4 vNear;
out vec4 vFar;
void main() {
  // One triangle covering the viewport. The unprojected points are linear across the screen
  // before their division by w, so they are worked out per corner, not per pixel.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNear = uInverseViewProj * vec4(p, -1.0, 1.0);
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Far point minus near point is the viewing direction of the pixel. Its y runs from -1 (straight
// down) to 1 (straight up) and is mapped to 0..1 across the gradient, so a level view reads the
// middle at 0.5.
constexpr const char* kSkyFragment = R"(
precision highp float;
in vec4 vNear;
in vec4 vFar;
uniform sampler2D uGradient;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  fragColor = vec4(texture(uGradient, vec2(direction.y * 0.5 + 0.5, 0.5)).rgb, 1.0);
}
)";

// `shake` moves the eye in the camera's own frame (x right, y up) without turning it.
glm::mat4 ViewProjection(const engine::Camera& camera, const glm::vec3& shake) {
  // Read from the right: the world goes into the camera's frame, is moved there by the opposite of
  // the shake, and is then projected. Moving after the view matrix is what ties the offset to the
  // camera's axes instead of the world's.
  return camera.projectionMatrix() * glm::translate(glm::mat4(1.0f), -shake) * camera.viewMatrix();
}

// Writes one vertex in the order position, normal, texture coordinates, colour. The normal points
// to -z and the colour is white, so a sprite's look comes from its texture and tint.
void Put(float* v, glm::vec3 p, glm::vec2 uv) {
  const float data[kFloatsPerVertex] = {p.x, p.y, p.z, 0, 0, -1, uv.x, uv.y, 1, 1, 1, 1};
  std::copy(data, data + kFloatsPerVertex, v);
}

// The box around a list of card vertices (positions first in each vertex).
engine::Bounds CardBounds(const std::vector<float>& cards) {
  // Starts from the first vertex, so the list must not be empty. CollectText checks that before
  // calling, and CollectParticles skips systems without particles.
  glm::vec3 lo(cards[0], cards[1], cards[2]), hi = lo;
  for (size_t i = 0; i + 2 < cards.size(); i += kFloatsPerVertex) {
    const glm::vec3 p(cards[i], cards[i + 1], cards[i + 2]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return engine::Bounds::FromMinMax({lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
}

// Particles without a material are soft round dots.
engine::TexturePtr SoftDot() {
  constexpr int kSize = 64;
  auto t = std::make_shared<engine::Texture2D>(kSize, kSize, "Particle Dot");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measured at pixel centres on a scale of -1 to 1: column 0 gives about -0.984, column 32
      // about 0.016.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float edge = std::max(0.0f, 1 - d);  // smoothstep from the rim to the centre
      // Halfway out, edge is 0.5 and the alpha 0.25 * 2 = 0.5. In the corners d exceeds 1, so edge
      // is 0 and the pixel is fully clear.
      t->SetPixel(x, y, engine::Color{1, 1, 1, edge * edge * (3 - 2 * edge)});
    }
  t->Apply();
  return t;
}

// What opaque mesh draws must share to go as instances of one call.
struct InstanceKey {
  const GlMesh* mesh;
  size_t indexOffset;
  GLsizei indexCount;
  const engine::Texture2D* texture;
  bool lit;
  // Part of the key because it decides the winding for the whole call, as lit decides one uniform.
  // The model matrix and the tint are left out: they are passed per instance.
  bool mirrored;
  bool operator==(const InstanceKey&) const = default;
};

struct InstanceKeyHash {
  // The two flags are packed into bits, so lit and mirrored together give 3. A field added to
  // InstanceKey joins the defaulted comparison by itself, but has to be added here to help spread
  // the keys.
  size_t operator()(const InstanceKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    for (size_t v : {k.indexOffset, static_cast<size_t>(k.indexCount), std::hash<const void*>()(k.texture),
                     static_cast<size_t>(k.lit) << 1 | static_cast<size_t>(k.mirrored)})
      h = h * 1000003u ^ v;
    return h;
  }
};

}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures, FontAtlas& font) : textures_(textures), font_(font) {
  // NaN equals nothing, not even itself, so the comparison in DrawSky fails the first time and the
  // gradient is uploaded into the still undefined texture.
  skySamples_.fill(std::numeric_limits<float>::quiet_NaN());
  // If either program fails to build, ok_ stays false and Render goes no further than clearing to
  // black.
  ok_ = lit_.Build("lit", kLitVertex, kLitFragment) && sky_.Build("sky", kSkyVertex, kSkyFragment);
  // The sky needs no vertex attributes, but the core profile does not draw without a vertex array
  // bound, so an empty one is kept for it.
  glGenVertexArrays(1, &emptyVao_);
  glGenTextures(1, &skyTexture_);
  glBindTexture(GL_TEXTURE_2D, skyTexture_);
  // Half floats: filterable in OpenGL ES 3.0 too, where 32-bit float textures are not.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, kSkySamples, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Sprites: one quad rewritten per draw; corners bottom left, top left, top right, bottom right,
  // clockwise as seen from -z where the card faces.
  const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadEbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Reserves four vertices without contents; Submit overwrites them for each sprite.
  glBufferData(GL_ARRAY_BUFFER, 4 * kFloatsPerVertex * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
  // The vertex array records the element buffer binding, so this has to happen while quadVao_ is
  // bound. Submit then binds only the vertex array to get the indices back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  SetInterleavedLayout();
  glGenVertexArrays(1, &cardsVao_);
  glGenBuffers(1, &cardsVbo_);
  glBindVertexArray(cardsVao_);
  glBindBuffer(GL_ARRAY_BUFFER, cardsVbo_);
  // cardsVbo_ gets no storage here, because Submit sizes it to each list of cards.
  SetInterleavedLayout();
  glBindVertexArray(0);
  dot_ = SoftDot();
}

WorldRenderer::~WorldRenderer() {
  glDeleteVertexArrays(1, &cardsVao_);
  glDeleteBuffers(1, &cardsVbo_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &quadEbo_);
  glDeleteTextures(1, &skyTexture_);
}

void WorldRenderer::Render(engine::World& world, int width, int height) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
#ifdef HH_GLES
  glClearDepthf(1.0f);
#else
  glClearDepth(1.0);
#endif
  // glClear obeys the depth mask: with writing off, the depth buffer would keep its old contents.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawCalls_ = 0;
  triangles_ = 0;
  if (!ok_) return;

  engine::RenderSettings& settings = engine::RenderSettings::Of(world);
  const engine::RenderSettings::MainLightInfo sun = settings.MainLight(world);
  for (engine::Camera* camera : engine::Camera::allCameras(world)) {
    const engine::Rect r = camera->pixelRect();
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    if (w <= 0 || h <= 0) continue;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, so the clears below stay inside this
    // camera's rectangle and leave the pictures of other cameras alone.
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // The sky fills what the opaque draws leave uncovered, after them: the software rasteriser
    // then shades it only where it shows rather than over the whole view.
    const engine::Material* sky = nullptr;
    switch (camera->clearFlags) {
      case engine::CameraClearFlags::Skybox:
        // With a skybox material the colour is not cleared, since the sky later covers what the
        // opaque draws leave open. Without one, the case falls through to the plain background
        // colour.
        if (settings.skybox) {
          glClear(GL_DEPTH_BUFFER_BIT);
          sky = settings.skybox.get();
          break;
        }
        [[fallthrough]];
      case engine::CameraClearFlags::SolidColor: {
        const engine::Color c = camera->backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::Nothing:
        break;
    }

    const glm::mat4 viewProj = ViewProjection(*camera, viewOffset_);
    // Taken from the shaken matrix, so culling agrees with what is drawn. It must be set before
    // the three collecting calls, which test against it.
    frustum_ = engine::Frustum::FromViewProjection(viewProj);
    const engine::Vector3 eyePos = camera->transform().position();
    const glm::vec3 eye{eyePos.x, eyePos.y, eyePos.z};
    Collect(world, *camera, eye);
    CollectText(world, *camera, eye);
    CollectParticles(world, *camera, eye);

    glUseProgram(lit_.id());
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(lit_.Uniform("uEye"), eye.x, eye.y, eye.z);
    // This is the way the light travels; the shader negates it to compare it with the normal.
    const engine::Vector3 dir = sun.direction;
    glUniform3f(lit_.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
    glUniform3f(lit_.Uniform("uLightColor"), sun.color.r * sun.intensity, sun.color.g * sun.intensity,
                sun.color.b * sun.intensity);
    const engine::Color amb = settings.ambientLight;
    const float ai = settings.ambientIntensity;
    glUniform3f(lit_.Uniform("uAmbient"), amb.r * ai, amb.g * ai, amb.b * ai);
    const engine::Color fog = settings.fogColor;
    // The alpha of the fog colour is the switch: at 0 the shader skips the fog.
    glUniform4f(lit_.Uniform("uFogColor"), fog.r, fog.g, fog.b, settings.fog ? 1.0f : 0.0f);
    glUniform2f(lit_.Uniform("uFogRange"), settings.fogStartDistance, settings.fogEndDistance);
    glUniform1i(lit_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque front to back: what is hidden behind nearer things fails the depth test before
    // it is shaded.
    std::vector<const Draw*> opaque;
    for (const Draw& d : draws_)
      if (!d.transparent) opaque.push_back(&d);
    std::stable_sort(opaque.begin(), opaque.end(), [](const Draw* a, const Draw* b) { return a->distance < b->distance; });
    // Grouped by what they share, each group in the order of its nearest member: the first
    // things drawn are still the nearest, and what is hidden behind them fails the depth test.
    std::vector<std::vector<const Draw*>> groups;
    std::unordered_map<InstanceKey, size_t, InstanceKeyHash> groupOf;
    for (const Draw* d : opaque) {
      if (!d->mesh || !d->cards.empty()) {
        groups.push_back({d});
        continue;
      }
      const InstanceKey key{d->mesh, d->indexOffset, d->indexCount, d->texture.get(),
                            !d->material || d->material->lit, d->mirrored};
      // groups.size() is read before the new group is added, so it is the index that group will
      // get. Draws at distances 2, 5 and 9 with keys A, B and A give the groups A (2, 9) and B
      // (5).
      const auto [at, added] = groupOf.try_emplace(key, groups.size());
      if (added) groups.emplace_back();
      groups[at->second].push_back(d);
    }
    for (const std::vector<const Draw*>& group : groups) {
      if (group.front()->mesh && group.front()->cards.empty()) SubmitInstanced(group);
      else Submit(*group.front());
    }
    if (sky) {
      DrawSky(*camera, *sky);
      // DrawSky has switched programs, and the uniforms that Submit sets go to the program in use.
      glUseProgram(lit_.id());
    }

    std::vector<const Draw*> transparent;
    for (const Draw& d : draws_)
      if (d.transparent) transparent.push_back(&d);
    // Far to near, because blending needs what lies behind to be there already. sortingOrder
    // decides only between equal distances, the higher one landing on top. Full ties keep the
    // order of collection: meshes, sprites, text, particles.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Draw* a, const Draw* b) {
      if (a->distance != b->distance) return a->distance > b->distance;
      return a->sortingOrder < b->sortingOrder;
    });
    glEnable(GL_BLEND);
    // The alpha channel has its own source factor of 1, so drawing over an opaque pixel leaves it
    // opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With GL_SRC_ALPHA there too, it would drop to
    // 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through draws are still tested against the opaque depth but write none of their own, so
    // where two of them overlap the first cannot cause the second to be rejected.
    glDepthMask(GL_FALSE);
    for (const Draw* d : transparent) Submit(*d);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::DrawSky(const engine::Camera& camera, const engine::Material& sky) {
  // The gradient formula lives in RenderSettings; the shader only looks it up by elevation.
  float samples[kSkySamples * 4];
  for (int i = 0; i < kSkySamples; ++i) {
    // The ends are included: the first sample is at -1, the last at exactly 1.
    const float elevation = static_cast<float>(i) / (kSkySamples - 1) * 2.0f - 1.0f;
    const engine::Color c = engine::RenderSettings::SkyColor(sky, elevation);
    samples[i * 4 + 0] = c.r;
    samples[i * 4 + 1] = c.g;
    samples[i * 4 + 2] = c.b;
    samples[i * 4 + 3] = 1;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, skyTexture_);
  // skySamples_ holds what was last uploaded. The samples are worked out on each call, so a change
  // in the sky material shows at once, while an unchanged sky costs no upload.
  if (!std::equal(samples, samples + kSkySamples * 4, skySamples_.begin())) {
    std::copy(samples, samples + kSkySamples * 4, skySamples_.begin());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSkySamples, 1, GL_RGBA, GL_FLOAT, samples);
  }
  glUseProgram(sky_.id());
  // The shader uses the inverse to turn screen corners back into world points, so it must undo the
  // same matrix the world was drawn with.
  const glm::mat4 inverse = glm::inverse(ViewProjection(camera, viewOffset_));
  glUniformMatrix4fv(sky_.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform1i(sky_.Uniform("uGradient"), 0);
  // At the far plane (depth 1): drawn only where the cleared depth is still untouched.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared value of 1, so a strict less-than test would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void WorldRenderer::Collect(engine::World& world, const engine::Camera& camera, const glm::vec3& eye) {
  // Drops the draws of the previous camera. CollectText and CollectParticles only append, so they
  // have to run after this method.
  draws_.clear();
  const auto distanceTo = [&](const engine::DrawTransform& t) {
    const engine::Vector3 p = t.position();
    return glm::length(glm::vec3(p.x, p.y, p.z) - eye);
  };
  for (engine::MeshRenderer* r : world.FindObjectsOfType<engine::MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || !camera.DrawsLayer(r->gameObject().layer)) continue;
    const engine::MeshPtr mesh = r->mesh();
    const GlMesh* gl = meshes_.Get(mesh);
    if (!gl) continue;
    const engine::DrawTransform t = engine::DrawTransform::Of(r->transform());
    if (!frustum_.Intersects(engine::WorldBounds(t.matrix, mesh->bounds()))) continue;
    // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) gives -1 and
    // turns the winding round, while (-1, -1, 1) gives 1 and keeps it.
    const bool mirrored = glm::determinant(glm::mat3(t.matrix)) < 0;
    const float distance = distanceTo(t);
    const auto& subMeshes = mesh->subMeshes();
    for (int i = 0; i < static_cast<int>(subMeshes.size()); ++i) {
      const int slot = r->MaterialSlotFor(i);
      // No material at all draws nothing, as a renderer with an empty slot would on a phone.
      engine::MaterialPtr material = r->materialCount() > 0 ? r->drawnMaterial(slot) : nullptr;
      if (!material) continue;
      // A big merged mesh draws only its clusters in view, neighbours in the index list as one.
      std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
      static const std::vector<engine::MeshCluster> kWhole;
      const auto& clusters = static_cast<size_t>(i) < gl->clusters.size() ? gl->clusters[static_cast<size_t>(i)] : kWhole;
      if (clusters.size() <= 1) {
        runs.emplace_back(subMeshes[i].indexStart, subMeshes[i].indexCount);
      } else {
        // Clusters that follow each other in the index list are joined to save draw calls. Visible
        // clusters at 0 (300 indices), 300 (150) and 600 (90) become the runs (0, 450) and (600,
        // 90). With no cluster in view, runs stays empty and the submesh adds no draw.
        for (const engine::MeshCluster& c : clusters) {
          if (!frustum_.Intersects(engine::WorldBounds(t.matrix, c.bounds))) continue;
          if (!runs.empty() && runs.back().first + runs.back().second == c.indexStart) runs.back().second += c.indexCount;
          else runs.emplace_back(c.indexStart, c.indexCount);
        }
      }
      for (const auto& [indexStart, indexCount] : runs) {
        Draw d;
        d.mesh = gl;
        d.indexCount = static_cast<GLsizei>(indexCount);
        // GL takes the start as a byte offset: index 300 lies at byte 1200.
        d.indexOffset = indexStart * sizeof(std::uint32_t);
        d.texture = material->mainTexture;
        d.tint = material->color;
        d.tint.a *= t.alpha;
        d.material = material;
        d.model = t.matrix;
        d.mirrored = mirrored;
        // A fading object moves to the blended pass even if its material is opaque; in the opaque
        // pass blending is off and its alpha would have no effect.
        d.transparent = material->transparent || t.alpha < 1;
        d.distance = distance;
        d.sortingOrder = r->sortingOrder;
        draws_.push_back(std::move(d));
      }
    }
  }
  for (engine::SpriteRenderer* r : world.FindObjectsOfType<engine::SpriteRenderer>()) {
    if (!r->isActiveAndEnabled() || !camera.DrawsLayer(r->gameObject().layer) || !r->sprite) continue;
    const engine::Sprite& sprite = *r->sprite;
    const engine::Rect rect = r->localRect();
    const engine::DrawTransform t = engine::DrawTransform::Of(r->transform());
    // The box is flat in z and built from centre and size. The absolute values keep the size
    // positive if the rect has a negative width or height.
    const engine::Bounds local({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0},
                               {std::fabs(rect.width), std::fabs(rect.height), 0});
    if (!frustum_.Intersects(engine::WorldBounds(t.matrix, local))) continue;
    Draw d;
    d.material = r->materialCount() > 0 ? r->drawnMaterial(0) : nullptr;
    d.texture = sprite.texture;
    engine::Color tint = r->color;
    // The material's colour multiplies the renderer's own; without a material the renderer's
    // colour stands alone.
    if (d.material) tint = {tint.r * d.material->color.r, tint.g * d.material->color.g, tint.b * d.material->color.b,
                            tint.a * d.material->color.a};
    tint.a *= t.alpha;
    d.tint = tint;
    d.model = t.matrix;
    d.transparent = true;  // sprites have soft edges
    d.distance = distanceTo(t);
    d.sortingOrder = r->sortingOrder;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite.texture && sprite.texture->width() > 0 && sprite.texture->height() > 0) {
      const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
      // Turns the sprite's pixel rectangle into texture coordinates: x = 32 and width = 64 in a
      // texture 128 pixels wide give u from 0.25 to 0.75. Without a usable texture size the full
      // range 0..1 stays.
      u0 = sprite.rect.x / tw;
      v0 = sprite.rect.y / th;
      u1 = (sprite.rect.x + sprite.rect.width) / tw;
      v1 = (sprite.rect.y + sprite.rect.height) / th;
    }
    // Flipping swaps texture coordinates only, so the corners, and with them the culling box, stay
    // where they are.
    if (r->flipX) std::swap(u0, u1);
    if (r->flipY) std::swap(v0, v1);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    Put(d.spriteQuad + 0 * kFloatsPerVertex, {x0, y0, 0}, {u0, v0});
    Put(d.spriteQuad + 1 * kFloatsPerVertex, {x0, y1, 0}, {u0, v1});
    Put(d.spriteQuad + 2 * kFloatsPerVertex, {x1, y1, 0}, {u1, v1});
    Put(d.spriteQuad + 3 * kFloatsPerVertex, {x1, y0, 0}, {u1, v0});
    d.indexCount = 6;
    draws_.push_back(std::move(d));
  }
}

void WorldRenderer::CollectText(engine::World& world, const engine::Camera& camera, const glm::vec3& eye) {
  // Without a font there are no advances or glyphs to lay out, so text is left out and the other
  // draws go on.
  if (!font_.loaded()) return;
  for (engine::TextMesh* tm : world.FindObjectsOfType<engine::TextMesh>()) {
    if (!tm->isActiveAndEnabled() || !camera.DrawsLayer(tm->gameObject().layer) || tm->text.empty()) continue;
    const float lineHeight = tm->lineHeight();
    if (lineHeight <= 0) continue;
    // The size of one em in the object's local units: characterSize 1 and fontSize 20 give 2. The
    // glyph metrics below are fractions of this em.
    const float em = tm->characterSize * static_cast<float>(tm->fontSize) * 0.1f;
    // A wrap width of 0 breaks only at new lines, so blockWidth is the widest line as written.
    const std::vector<TextLine> lines = LayoutText(font_, tm->text, em, 0);
    float blockWidth = 0;
    for (const TextLine& l : lines) blockWidth = std::max(blockWidth, l.width);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const engine::Vector2 pivot = engine::TextMesh::AnchorPivot(tm->anchor);
    // Places the block so that the pivot falls on the object's origin, with y pointing up. A block
    // 4 wide and 2 high with pivot (0.5, 0.5) gets left = -2 and top = 1.
    const float left = -pivot.x * blockWidth, top = (1 - pivot.y) * blockHeight;
    const float align = tm->alignment == engine::TextMesh::Alignment::Left     ? 0.0f
                        : tm->alignment == engine::TextMesh::Alignment::Center ? 0.5f
                                                                                : 1.0f;
    const engine::DrawTransform t = engine::DrawTransform::Of(tm->transform());
    Draw d;
    d.material = tm->materialCount() > 0 ? tm->drawnMaterial(0) : nullptr;
    engine::Color tint = tm->color;
    if (d.material)
      tint = {tint.r * d.material->color.r, tint.g * d.material->color.g, tint.b * d.material->color.b,
              tint.a * d.material->color.a};
    tint.a *= t.alpha;
    d.tint = tint;
    d.model = t.matrix;
    d.glyphs = true;
    d.transparent = true;
    d.distance = glm::length(glm::vec3(t.position().x, t.position().y, t.position().z) - eye);
    d.sortingOrder = tm->sortingOrder;
    const float box = (font_.ascent() + font_.descent()) * em;
    for (size_t i = 0; i < lines.size(); ++i) {
      const float lineTop = top - static_cast<float>(i) * lineHeight;
      // Centres the ascent-plus-descent box in the line, then goes down by the ascent. With a line
      // height of 1.2, a box of 1 and an ascent of 0.8, the baseline lies 0.1 + 0.8 = 0.9 below
      // the top of the line.
      const float baseline = lineTop - (lineHeight - box) * 0.5f - font_.ascent() * em;
      // Alignment shares out the room left beside a shorter line: a centred line of width 2 in a
      // block of 4 starts 1 to the right of the block's edge.
      float pen = left + (blockWidth - lines[i].width) * align;
      for (char32_t ch : lines[i].text) {
        const FontAtlas::Glyph& g = font_.Get(ch);
        // Glyphs without a picture add no card, but their advance below still moves the pen.
        if (g.width > 0) {
          const float x0 = pen + g.left * em, x1 = x0 + g.width * em;
          const float y1 = baseline + g.top * em, y0 = y1 - g.height * em;
          const auto put = [&](float x, float y, float u, float v) {
            d.cards.insert(d.cards.end(), {x, y, 0, 0, 0, -1, u, v, 1, 1, 1, 1});
          };
          // Two triangles per glyph. The upper edge y1 takes v0 and the lower edge y0 takes v1, so
          // v grows downwards in the atlas, opposite to y.
          put(x0, y0, g.u0, g.v1), put(x0, y1, g.u0, g.v0), put(x1, y1, g.u1, g.v0);
          put(x0, y0, g.u0, g.v1), put(x1, y1, g.u1, g.v0), put(x1, y0, g.u1, g.v1);
        }
        pen += g.advance * em;
      }
    }
    // The emptiness test must come first, because CardBounds reads the first vertex. Text made
    // only of blanks ends here without a draw.
    if (!d.cards.empty() && frustum_.Intersects(engine::WorldBounds(t.matrix, CardBounds(d.cards))))
      draws_.push_back(std::move(d));
  }
}

void WorldRenderer::CollectParticles(engine::World& world, const engine::Camera& camera, const glm::vec3& eye) {
  // Cards face the camera: they span its right and up axes.
  const engine::Quaternion camRotation = camera.transform().rotation();
  const engine::Vector3 right = camRotation * engine::Vector3{1, 0, 0};
  const engine::Vector3 up = camRotation * engine::Vector3{0, 1, 0};
  const glm::vec3 r{right.x, right.y, right.z}, u{up.x, up.y, up.z};
  for (engine::ParticleSystem* ps : world.FindObjectsOfType<engine::ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || !camera.DrawsLayer(ps->gameObject().layer) || ps->particles().empty()) continue;
    const engine::DrawTransform t = engine::DrawTransform::Of(ps->transform());
    const bool local = ps->main.simulationSpace == engine::ParticleSimulationSpace::Local;
    Draw d;
    d.material = ps->material;
    d.texture = ps->material ? ps->material->mainTexture : dot_;
    d.tint = ps->material ? ps->material->color : engine::Color::white();
    d.tint.a *= t.alpha;
    d.transparent = true;
    d.distance = glm::length(glm::vec3(t.position().x, t.position().y, t.position().z) - eye);
    // Back to front inside the system too.
    std::vector<std::pair<float, const engine::Particle*>> order;
    order.reserve(ps->particles().size());
    for (const engine::Particle& p : ps->particles()) {
      // Local particles move with their system and need its transform; the others already hold
      // world positions. The pointers kept in order are valid only while the particle list is
      // unchanged.
      const engine::Vector3 w = local ? t.TransformPoint(p.position) : p.position;
      order.emplace_back(glm::length(glm::vec3(w.x, w.y, w.z) - eye), &p);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    d.cards.reserve(order.size() * 6 * kFloatsPerVertex);
    for (const auto& [dist, p] : order) {
      const engine::Vector3 w = local ? t.TransformPoint(p->position) : p->position;
      const glm::vec3 centre{w.x, w.y, w.z};
      const float half = p->size * 0.5f;
      const float angle = glm::radians(p->rotation);
      // Positive rotation turns clockwise as seen by the camera.
      const glm::vec3 cr = (r * std::cos(angle) - u * std::sin(angle)) * half;
      // At 90 degrees cr becomes -u and cu becomes r, each times half: the card's right side
      // points down and its top points right, a clockwise quarter turn.
      const glm::vec3 cu = (u * std::cos(angle) + r * std::sin(angle)) * half;
      const engine::Color c = p->color;
      const auto put = [&](glm::vec3 pos, float tu, float tv) {
        // Each particle's colour goes into its vertices and the system's colour into the tint, so
        // a whole system is drawn in one call. The normal is zero because cards are drawn unlit.
        d.cards.insert(d.cards.end(), {pos.x, pos.y, pos.z, 0, 0, 0, tu, tv, c.r, c.g, c.b, c.a});
      };
      const glm::vec3 bl = centre - cr - cu, tl = centre - cr + cu, tr = centre + cr + cu, br = centre + cr - cu;
      put(bl, 0, 0), put(tl, 0, 1), put(tr, 1, 1), put(bl, 0, 0), put(tr, 1, 1), put(br, 1, 0);
    }
    // The cards are in world space already.
    if (frustum_.Intersects(CardBounds(d.cards))) draws_.push_back(std::move(d));
  }
}

// Packs the matrices and tints into flat arrays and uploads them from slot 0, where gl_InstanceID
// starts in each call. The lit program must be in use, and count must not exceed kInstances, the
// size of the shader's arrays.
void WorldRenderer::SetInstances(const Draw* const* draws, size_t count) {
  instanceModels_.resize(count * 16);
  instanceTints_.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const Draw& d = *draws[i];
    std::copy_n(glm::value_ptr(d.model), 16, instanceModels_.begin() + static_cast<std::ptrdiff_t>(i * 16));
    const float tint[4] = {d.tint.r, d.tint.g, d.tint.b, d.tint.a};
    std::copy_n(tint, 4, instanceTints_.begin() + static_cast<std::ptrdiff_t>(i * 4));
  }
  glUniformMatrix4fv(lit_.Uniform("uModels"), static_cast<GLsizei>(count), GL_FALSE, instanceModels_.data());
  glUniform4fv(lit_.Uniform("uTints"), static_cast<GLsizei>(count), instanceTints_.data());
}

// Draws one group that shares an InstanceKey. The first member can therefore stand for all of them
// in texture, lighting, winding and index range; only matrix and tint are taken from each.
void WorldRenderer::SubmitInstanced(const std::vector<const Draw*>& sameMesh) {
  static_assert(kInstances == 32, "the lit shader's uModels and uTints hold 32 instances");
  const Draw& d = *sameMesh.front();
  glUniform1i(lit_.Uniform("uLit"), !d.material || d.material->lit ? 1 : 0);
  glUniform1i(lit_.Uniform("uAlphaOnly"), 0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(d.texture));
  // Clockwise front faces; a mirrored placement reverses the winding on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(d.mirrored ? GL_CCW : GL_CW);
  glBindVertexArray(d.mesh->vao);
  for (size_t first = 0; first < sameMesh.size(); first += kInstances) {
    // A group larger than the shader's arrays is split: 70 draws go out in calls of 32, 32 and 6.
    const size_t count = std::min(sameMesh.size() - first, static_cast<size_t>(kInstances));
    SetInstances(sameMesh.data() + first, count);
    glDrawElementsInstanced(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(d.indexOffset),
                            static_cast<GLsizei>(count));
    ++drawCalls_;
    triangles_ += static_cast<long>(count) * (d.indexCount / 3);
  }
}

// Draws a single entry as instance 0. Cards are checked first, then the mesh, and what remains is
// a sprite quad. Each path sets uLit, uAlphaOnly, texture and culling itself, so it does not
// depend on what was drawn before. Only meshes can be lit, and a mesh without a material counts as
// lit.
void WorldRenderer::Submit(const Draw& d) {
  const bool lit = d.mesh && (!d.material || d.material->lit);
  const Draw* one = &d;
  SetInstances(&one, 1);
  if (!d.cards.empty()) {
    glUniform1i(lit_.Uniform("uLit"), 0);
    glUniform1i(lit_.Uniform("uAlphaOnly"), d.glyphs ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, d.glyphs ? font_.Texture() : textures_.Get(d.texture));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(cardsVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cardsVbo_);
    // Allocates the storage anew for each list, so it fits any number of cards and does not
    // overwrite data an earlier draw may still be reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.cards.size() * sizeof(float)), d.cards.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.cards.size() / kFloatsPerVertex));
    ++drawCalls_;
    triangles_ += static_cast<long>(d.cards.size() / kFloatsPerVertex / 3);
    return;
  }
  ++drawCalls_;
  triangles_ += d.indexCount / 3;
  glUniform1i(lit_.Uniform("uLit"), lit ? 1 : 0);
  glUniform1i(lit_.Uniform("uAlphaOnly"), 0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(d.texture));
  if (d.mesh) {
    // Clockwise front faces; a mirrored placement reverses the winding on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(d.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(d.indexOffset));
  } else {
    glDisable(GL_CULL_FACE);  // cards are seen from both sides
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof d.spriteQuad, d.spriteQuad);
    // The null pointer is an offset of 0 into quadEbo_, which quadVao_ brings along.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace app::desktop
