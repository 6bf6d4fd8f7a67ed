/*
 * Gathers the track objects' triangles in world space once, then steps a camera along the route
 * and tests a box in front of its lens against them. CollectObstacles turns meshes and text labels
 * into the same Obstacle form, so the walk treats both alike. At each step the check lambda
 * rejects far obstacles by their bounds, moves the remaining triangles into the camera's frame and
 * asks TriangleTouchesBox. Once the walk passes the finish trigger, one rush camera replaces the
 * three follow cameras for the rest of the route.
 */
#include "tools/track_preview/camera_clearance.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/running/i_track_node.h"
#include "game/running/runner.h"
#include "game/stage/final.h"

namespace tools::track_preview {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Triangle = std::array<Vector3, 3>;

// One renderer's triangles in world space, with the names a report needs.
struct Obstacle {
  std::string object, part;
  std::vector<Triangle> triangles;
  Vector3 lo, hi;  // world bounds, for a quick reject
};

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Separating-axis test of a triangle against the box |x| <= h.x, |y| <= h.y, |z| <= h.z.
bool TriangleTouchesBox(const Triangle& t, Vector3 h) {
  // Thirteen candidate axes decide the test: the box's three face normals, the triangle's normal,
  // and nine cross products of edges and box axes. A gap along one of them proves the shapes
  // apart.
  const std::array<Vector3, 3> axes{Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}};
  const std::array<Vector3, 3> edges{t[1] - t[0], t[2] - t[1], t[0] - t[2]};
  // r is the box's half-extent along the axis. With h.x = 0.5 and a triangle spanning x from 0.6
  // to 2, the x axis separates because 0.6 > 0.5. Axes need no normalising, since both sides scale
  // alike. The strict comparisons count contact as a touch and let a zero axis, from an edge
  // parallel to a box axis, separate nothing.
  const auto separated = [&](Vector3 axis) {
    const float p0 = Dot(t[0], axis), p1 = Dot(t[1], axis), p2 = Dot(t[2], axis);
    const float r = h.x * std::abs(axis.x) + h.y * std::abs(axis.y) + h.z * std::abs(axis.z);
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
  };
  for (const Vector3& a : axes)
    if (separated(a)) return false;
  if (separated(Cross(edges[0], edges[1]))) return false;
  // These axes catch a triangle edge passing a box edge at a slant, where the face normals alone
  // show an overlap.
  for (const Vector3& e : edges)
    for (const Vector3& a : axes)
      if (separated(Cross(e, a))) return false;
  return true;
}

// The tag may sit on the object itself or on an ancestor, so tagging a wall's root excludes its
// whole subtree.
bool UnderFinishWall(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject().tag() == "FinishWall") return true;
  return false;
}

std::vector<Obstacle> CollectObstacles(engine::GameObject& objects) {
  std::vector<Obstacle> out;
  for (engine::Transform* top : objects.transform().children()) {
    const std::string name = top->gameObject().name();
    const auto add = [&](const engine::GameObject& part, std::vector<Triangle> triangles) {
      if (triangles.empty()) return;
      // Seeding the bounds from the first vertex relies on the empty check above. The parameter
      // has been moved from by now, so the code below reads o.triangles.
      Obstacle o{name, part.name(), std::move(triangles), {}, {}};
      o.lo = o.hi = o.triangles.front()[0];
      for (const Triangle& tri : o.triangles)
        for (const Vector3& p : tri) {
          o.lo = {std::min(o.lo.x, p.x), std::min(o.lo.y, p.y), std::min(o.lo.z, p.z)};
          o.hi = {std::max(o.hi.x, p.x), std::max(o.hi.y, p.y), std::max(o.hi.z, p.z)};
        }
      out.push_back(std::move(o));
    };
    for (engine::MeshRenderer* r : top->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      if (UnderFinishWall(&r->transform()) || !r->mesh()) continue;
      const engine::Mesh& mesh = *r->mesh();
      const auto& v = mesh.vertices();
      const auto& idx = mesh.triangles();
      std::vector<Triangle> triangles;
      // Vertices are converted to world space here, so the obstacles describe the track as it
      // stands now. The i + 2 bound copes with an empty index list and ignores an incomplete last
      // triple.
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        triangles.push_back({r->transform().TransformPoint(v[idx[i]]), r->transform().TransformPoint(v[idx[i + 1]]),
                             r->transform().TransformPoint(v[idx[i + 2]])});
      add(r->gameObject(), std::move(triangles));
    }
    for (engine::TextMesh* label : top->gameObject().GetComponentsInChildren<engine::TextMesh>()) {
      if (UnderFinishWall(&label->transform()) || label->text.empty()) continue;
      // The glyphs' block: about 0.6 of the line height per character, around the anchor.
      std::size_t longest = 0, run = 0;
      // The run restarts at each newline, so "GO\nLEFT" gives a longest run of 4 and, at line
      // height 1, a width of 2.4.
      for (char c : label->text) run = c == '\n' ? 0 : run + 1, longest = std::max(longest, run);
      const float w = 0.6f * label->lineHeight() * static_cast<float>(longest);
      const float h = label->lineHeight() * static_cast<float>(label->lineCount());
      const engine::Vector2 pivot = engine::TextMesh::AnchorPivot(label->anchor);
      // The pivot is a fraction of the block: 0.5 puts the anchor in the middle, with the block
      // reaching from -w/2 to w/2.
      const float x0 = -pivot.x * w, y0 = -pivot.y * h;
      const engine::Transform& t = label->transform();
      const Vector3 a = t.TransformPoint({x0, y0, 0}), b = t.TransformPoint({x0 + w, y0, 0}),
                    c = t.TransformPoint({x0 + w, y0 + h, 0}), d = t.TransformPoint({x0, y0 + h, 0});
      add(label->gameObject(), {Triangle{a, b, c}, Triangle{a, c, d}});
    }
  }
  return out;
}

}  // namespace

std::vector<CameraClash> FindCameraClashes(engine::World& world, const CameraView& view) {
  std::vector<CameraClash> clashes;
  engine::GameObject* nodesParent = world.Find("Nodes");
  engine::GameObject* objects = world.Find("Objects");
  if (!nodesParent || !objects) return clashes;
  std::vector<const game::ITrackNode*> nodes;
  for (engine::Transform* t : nodesParent->transform().children())
    if (auto* n = t->gameObject().GetComponent<game::ITrackNode>()) nodes.push_back(n);
  const std::vector<Obstacle> obstacles = CollectObstacles(*objects);
  // Negative means not reached yet; real distances start at 0.
  float finishAt = -1;  // route distance of the finish trigger
  const game::Final* final = objects->GetComponentInChildren<game::Final>();

  const auto check = [&](Vector3 position, Quaternion rotation, float fov, float distance, float lateral, bool rush) {
    // The box starts at the camera itself and is as wide throughout as the view is at its far end,
    // so it encloses the view up to that depth. The default follow view has reach 0.9, giving
    // half-extents of about 0.29, 0.52 and 0.45.
    const float reach = view.nearClip + view.depth;
    const float hh = reach * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
    const Vector3 half{hh * view.aspect, hh, reach * 0.5f};
    const Vector3 centre = position + rotation * Vector3{0, 0, reach * 0.5f};
    const Quaternion inverse = Quaternion::Inverse(rotation);
    // A sphere of this radius holds the box at any rotation, so the reject below can compare with
    // world bounds directly and never drops a real touch.
    const float radius = std::sqrt(Dot(half, half));
    for (const Obstacle& o : obstacles) {
      if (centre.x + radius < o.lo.x || centre.x - radius > o.hi.x || centre.y + radius < o.lo.y ||
          centre.y - radius > o.hi.y || centre.z + radius < o.lo.z || centre.z - radius > o.hi.z)
        continue;
      for (const Triangle& tri : o.triangles) {
        const Triangle local{inverse * (tri[0] - centre), inverse * (tri[1] - centre), inverse * (tri[2] - centre)};
        if (!TriangleTouchesBox(local, half)) continue;
        // A beam can stay in view for many steps; it is reported once per view and lateral
        // position, at the first distance found.
        const bool known = std::any_of(clashes.begin(), clashes.end(), [&](const CameraClash& c) {
          return c.object == o.object && c.part == o.part && c.lateral == lateral && c.rush == rush;
        });
        if (!known) clashes.push_back({o.object, o.part, distance, lateral, rush});
        break;
      }
    }
  };

  float travelled = 0;
  const Vector3 lift{0, game::Runner::kNodeLift, 0};
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const Vector3 from = nodes[i]->Position() + lift, to = nodes[i + 1]->Position() + lift;
    const float length = Vector3::Distance(from, to);
    // Steps are at most about 0.1 units long: a length of 2.55 gives 26. The minimum of 1 keeps
    // coincident nodes from dividing by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.1f)));
    for (int s = 0; s < steps; ++s) {
      const float k = static_cast<float>(s) / static_cast<float>(steps);
      const Vector3 root = from + (to - from) * k;
      const Quaternion heading = Quaternion::Slerp(nodes[i]->Rotation(), nodes[i + 1]->Rotation(), k);
      const float distance = travelled + length * k;
      // The dot product is how far ahead the trigger lies along the heading, whatever its sideways
      // offset. The first step where it is no longer ahead fixes finishAt, and the walk stays in
      // the rush view from then on. Without a Final object the follow view lasts to the end.
      if (final && finishAt < 0 && Dot(final->transform().position() - root, heading * Vector3{0, 0, 1}) <= 0)
        finishAt = distance;
      if (finishAt >= 0) {
        check(root + heading * view.rushPosition, heading * Quaternion::Euler(view.rushPitch, 0, 0),
              view.rushFieldOfView, distance, 0, true);
        continue;
      }
      for (float x : {-view.lateral, 0.0f, view.lateral}) {
        const Vector3 character = root + heading * Vector3{x, 0, 0};
        check(character + heading * view.followOffset, heading * Quaternion::Euler(view.followPitch, 0, 0),
              view.followFieldOfView, distance, x, false);
      }
    }
    // Added only after the segment, because distance inside the loop is measured from the
    // segment's start.
    travelled += length;
  }
  return clashes;
}

std::string DescribeClash(const CameraClash& clash) {
  return fmt::format("{} ({}) is in front of the camera's lens {:.1f} units along the route, {}", clash.object,
                     clash.part, clash.distance,
                     clash.rush ? std::string("in the rush view") : fmt::format("with the character at {:+.1f}", clash.lateral));
}

}  // namespace tools::track_preview
