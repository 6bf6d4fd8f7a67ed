/*
 * Paints a TrackLayout onto a canvas in layers: piece fills, edges, route indices, node chain,
 * markers with their labels, and last the header band with title and legend. ViewFor comes first,
 * since DrawTrack takes its positions from that view and the canvas has to be of the view's size.
 * Labels go through one LabelPlacer that remembers the boxes already taken, so markers are
 * reserved before any label is placed. With a null font the text is skipped and the shapes are
 * still drawn.
 */
#include "tools/track_preview/track_drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tools::track_preview {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color Rgb(int r, int g, int b, float a = 1) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

constexpr Color kInk = Rgb(36, 32, 48);
constexpr Color kRoute = Rgb(204, 200, 214);
constexpr Color kRunUp = Rgb(228, 226, 232);
constexpr Color kEdge = Rgb(92, 88, 106);
constexpr Color kNodes = Rgb(64, 124, 220);
constexpr Color kStart = Rgb(36, 170, 84);
constexpr Color kEnd = Rgb(214, 48, 64);
constexpr float kLabelSize = 13;

struct Box {
  float x, y, w, h;
  // The comparisons are strict: boxes that only share an edge do not overlap, so a label may sit
  // flush against a reserved box.
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Vector2 Centroid(const std::vector<Vector2>& points) {
  Vector2 sum;
  for (const Vector2& p : points) sum = sum + p;
  // An empty list returns the starting sum and so avoids a division by zero.
  return points.empty() ? sum : sum * (1.0f / static_cast<float>(points.size()));
}

// A label beside its marker where it overlaps no other label; the lane decides which side is
// tried first, so the left lanes' labels sit on the left.
class LabelPlacer {
 public:
  LabelPlacer(const RasterCanvas& canvas, float top) : width_(static_cast<float>(canvas.width())),
                                                       height_(static_cast<float>(canvas.height())), top_(top) {}

  /// Keeps labels off this box.
  void Reserve(const Box& b) { placed_.push_back(b); }

  // Tries fourteen spots, two sides at seven heights, and takes the first that is inside the
  // canvas and free. The order is the preference: level with the marker first, then further up and
  // down. For a label 19 pixels high a lift of 1.2 moves it 22.8 pixels, which leaves 3.8 between
  // stacked labels.
  Box Place(Vector2 at, float w, float h, bool leftFirst) {
    const float gap = 12;
    std::vector<Box> tries;
    for (float lift : {0.0f, -1.2f, 1.2f, -2.4f, 2.4f, -3.6f, 3.6f}) {
      const float y = at.y - h / 2 + lift * h;
      const Box right{at.x + gap, y, w, h}, left{at.x - gap - w, y, w, h};
      tries.push_back(leftFirst ? left : right);
      tries.push_back(leftFirst ? right : left);
    }
    for (const Box& b : tries) {
      // Two pixels stay free at the sides and the bottom, and no label may start above top_, where
      // the header band is painted later.
      if (b.x < 2 || b.y < top_ || b.x + b.w > width_ - 2 || b.y + b.h > height_ - 2) continue;
      if (std::none_of(placed_.begin(), placed_.end(), [&](const Box& o) { return o.Overlaps(b); })) {
        placed_.push_back(b);
        return b;
      }
    }
    // With no free spot the preferred one is used even if it overlaps something or leaves the
    // picture, so the caller gets a box either way. It is recorded too, so that later labels try
    // to avoid it.
    placed_.push_back(tries.front());
    return tries.front();
  }

 private:
  float width_, height_, top_;
  std::vector<Box> placed_;
};

void Marker(RasterCanvas& canvas, Vector2 p, Color fill, Color ring, float r) {
  // The larger disc goes first; the fill then covers its middle and leaves a ring 2.5 pixels wide.
  canvas.Disc(p, r + 2.5f, ring);
  canvas.Disc(p, r, fill);
}

}  // namespace

std::string KindOf(const std::string& templateName) {
  const std::size_t bar = templateName.find('_');
  return bar == std::string::npos ? templateName : templateName.substr(0, bar);
}

Color KindColor(const std::string& kind) {
  static const std::map<std::string, Color> colors = {
      {"Gate", Rgb(255, 140, 0)},   {"Item", Rgb(40, 170, 90)},    {"Pad", Rgb(150, 70, 200)},
      {"Gem", Rgb(0, 170, 205)},    {"Trap", Rgb(220, 40, 40)},    {"Jump", Rgb(230, 190, 0)},
      {"Finish", Rgb(30, 30, 30)},  {"Start", Rgb(60, 80, 210)},   {"Tutorial", Rgb(120, 120, 130)},
      {"Boost", Rgb(255, 90, 170)},
      // The shooter runs' objects.
      {"Upgrade", Rgb(255, 140, 0)}, {"Coin", Rgb(235, 180, 20)},  {"CoinRow", Rgb(235, 180, 20)},
      {"GunItem", Rgb(0, 170, 205)}, {"CartGun", Rgb(0, 170, 205)}, {"Saw", Rgb(220, 40, 40)},
      {"SpinnerBar", Rgb(220, 40, 40)}, {"BarrierSliding", Rgb(230, 110, 40)}, {"CrateBreakable", Rgb(160, 110, 60)},
      {"EnemyAmbush", Rgb(130, 40, 170)}, {"EnemyAmbushTough", Rgb(90, 20, 120)}, {"CrystalMoney", Rgb(240, 200, 60)},
      {"CrystalFireRate", Rgb(90, 220, 240)}, {"ShooterFinish", Rgb(30, 30, 30)},
  };
  // A kind that is not in the table gets a plain brown, so objects of a new template still show
  // up.
  const auto it = colors.find(kind);
  return it != colors.end() ? it->second : Rgb(140, 110, 80);
}

TopDownView ViewFor(const TrackLayout& layout, float pixelsPerUnit) {
  GroundBounds bounds;
  for (const PieceFootprint& piece : layout.pieces) bounds.Add(piece.outline);
  for (const PlacedObject& object : layout.objects) bounds.Add(object.position);
  // Nodes and objects count as well as footprints, so one that lies off the road still widens the
  // view.
  bounds.Add(layout.nodes);
  TopDownView::Options options;
  options.pixelsPerUnit = pixelsPerUnit;
  // Labels reach out beside the road: keep room for them.
  options.margin = 220;
  return TopDownView::Fit(bounds, options);
}

void DrawTrack(const TrackLayout& layout, const TopDownView& view, const CanvasFont* font, RasterCanvas& canvas) {
  const auto px = [&view](Vector2 ground) { return view.ToPixel(ground); };
  const float unit = view.pixelsPerUnit();

  // The pieces: footprints, then their outlines, then the route index of each.
  for (const PieceFootprint& piece : layout.pieces) {
    std::vector<Vector2> outline;
    for (const Vector2& p : piece.outline) outline.push_back(px(p));
    // Filling all the pieces before stroking any keeps a neighbour's fill from covering an edge
    // where two pieces meet.
    canvas.FillPolygon(outline, piece.routeIndex >= 0 ? kRoute : kRunUp);
  }
  for (const PieceFootprint& piece : layout.pieces) {
    std::vector<Vector2> outline;
    for (const Vector2& p : piece.outline) outline.push_back(px(p));
    canvas.Polyline(outline, true, 1.5f, kEdge);
  }
  // Each route piece's index (the objects' "location") just outside one of its edges: the
  // straight's first side, the curve's outer arc.
  const float header = 120;
  // Has to match the header height the view reserved: ViewFor leaves Options::header at its
  // default of 120, and the track starts below that.
  LabelPlacer labels(canvas, header);
  const float indexSize = std::clamp(unit * 1.6f, 12.0f, 32.0f);
  for (const PieceFootprint& piece : layout.pieces) {
    // Corners 0 and 3 are read below, so an outline with fewer than four points is passed over.
    if (piece.routeIndex < 0 || !font || piece.outline.size() < 4) continue;
    const std::string text = std::to_string(piece.routeIndex);
    // A curve's outline is two arcs with the same number of points, the outer one first. With 8
    // segments it has 18 points, so (18 / 2 - 1) / 2 gives 4, the middle of the outer arc. A
    // straight uses the midpoint of corners 0 and 3, its left side.
    const Vector2 edge = piece.curved ? piece.outline[(piece.outline.size() / 2 - 1) / 2]
                                      : (piece.outline[0] + piece.outline[3]) * 0.5f;
    // The direction from the centroid through the edge leads off the road however the piece is
    // turned; the number goes 1.4 world units further along it.
    Vector2 out = edge - Centroid(piece.outline);
    const float length = std::sqrt(out.x * out.x + out.y * out.y);
    if (length > 1e-4f) out = out * (1.0f / length);
    const Vector2 at = px(edge + out * 1.4f) ;
    const float w = font->Width(text, indexSize);
    // Reserved rather than placed: the number stays at this spot and later labels go round it.
    labels.Reserve({at.x - w / 2, at.y - indexSize / 2, w, indexSize});
    canvas.Text(font, text, at.x - w / 2, at.y - indexSize * 0.6f, indexSize, Rgb(130, 126, 150));
  }

  // The node chain the runner follows.
  std::vector<Vector2> chain;
  for (const Vector2& n : layout.nodes) chain.push_back(px(n));
  canvas.Polyline(chain, false, 2.0f, kNodes);
  for (const Vector2& n : chain) canvas.Disc(n, 3.0f, kNodes);

  // Labels keep off every marker.
  for (const PlacedObject& object : layout.objects) {
    // All markers are reserved before the first label is placed, or an early label could cover a
    // later marker. The 18 pixel box holds a disc of radius 6 with its 2.5 pixel ring, 17 across.
    const Vector2 p = px(object.position);
    labels.Reserve({p.x - 9, p.y - 9, 18, 18});
  }
  if (!layout.nodes.empty())
    for (const Vector2& g : {layout.start, layout.end}) {
      const Vector2 p = px(g);
      labels.Reserve({p.x - 12, p.y - 12, 24, 24});
    }

  // Start and end, then the objects over them.
  const auto flag = [&](Vector2 ground, Color color, const char* text) {
    const Vector2 p = px(ground);
    Marker(canvas, p, color, Color::white(), 9);
    if (!font) return;
    const float w = font->Width(text, 15) + 10;
    const Box b = labels.Place(p, w, 20, true);
    canvas.FillRect(b.x, b.y, b.w, b.h, color);
    canvas.Text(font, text, b.x + 5, b.y + 2, 15, Color::white());
  };
  // BuildTrackLayout sets start and end only when there are nodes, so without them there is
  // nothing to flag.
  if (!layout.nodes.empty()) {
    flag(layout.start, kStart, "START");
    flag(layout.end, kEnd, "END");
  }

  for (const PlacedObject& object : layout.objects) {
    const Vector2 p = px(object.position);
    const std::string kind = KindOf(object.templateName);
    const bool devil = object.templateName.find("Devil") != std::string::npos;
    const bool angel = object.templateName.find("Angel") != std::string::npos;
    // The facing: a short tick from the marker (ground z is up the picture).
    canvas.Line(p, p + Vector2{object.facing.x, -object.facing.y} * 13.0f, 2.0f, kInk);
    // The devil test comes first, so a name with both words gets the dark ring. The marker's 8.5
    // pixel radius hides the start of the 13 pixel facing tick and leaves 4.5 pixels showing.
    Marker(canvas, p, KindColor(kind), devil ? Rgb(60, 0, 10) : angel ? Color::white() : Rgb(90, 90, 90), 6);
    if (!font) continue;
    const std::string text = object.lane.empty() ? object.templateName : object.templateName + " \u00B7 " + object.lane;
    const float w = font->Width(text, kLabelSize) + 8, h = kLabelSize + 6;
    // True for both "Left" and "MiddleLeft"; an empty lane tries the right side first.
    const bool leftFirst = object.lane.find("Left") != std::string::npos;
    const Box b = labels.Place(p, w, h, leftFirst);
    // A leader from the marker to the label's near edge.
    const Vector2 near{b.x + b.w / 2 < p.x ? b.x + b.w : b.x, b.y + b.h / 2};
    canvas.Line(p, near, 1.0f, Rgb(36, 32, 48, 0.5f));
    canvas.FillRect(b.x, b.y, b.w, b.h, Rgb(255, 255, 255, 0.88f));
    canvas.Text(font, text, b.x + 4, b.y + 2, kLabelSize, kInk);
  }

  // The header: what is shown, and the legend of the kinds on this track.
  canvas.FillRect(0, 0, static_cast<float>(canvas.width()), header, Rgb(255, 255, 255, 0.92f));
  canvas.Line({0, header}, {static_cast<float>(canvas.width()), header}, 1.0f, Rgb(200, 196, 210));
  if (!font) return;
  int routePieces = 0;
  for (const PieceFootprint& piece : layout.pieces)
    if (piece.routeIndex >= 0) ++routePieces;
  canvas.Text(font,
              fmt::format("Stage {}: routes[{}] ({} pieces), trackObjects[{}] ({} objects), {} side", layout.stage,
                          layout.routeIndex, routePieces, layout.objectListIndex, layout.objects.size(),
                          layout.angel ? "angel" : "devil"),
              16, 14, 20, kInk);
  std::vector<std::string> kinds;
  for (const PlacedObject& object : layout.objects) {
    const std::string kind = KindOf(object.templateName);
    // The linear search keeps the kinds in the order they first appear on the track, which is the
    // legend's order.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  float x = 16, y = 52;
  const auto legend = [&](Color fill, Color ring, const std::string& text) {
    // The 40 is the 22 pixels in front of the text plus a gap of 18 after it. An entry that would
    // come within 8 pixels of the right border starts a new row, 24 lower.
    const float w = font->Width(text, 14) + 40;
    if (x + w > static_cast<float>(canvas.width()) - 8) {
      x = 16;
      y += 24;
    }
    Marker(canvas, {x + 8, y + 9}, fill, ring, 6);
    canvas.Text(font, text, x + 22, y, 14, kInk);
    x += w;
  };
  for (const std::string& kind : kinds) legend(KindColor(kind), Rgb(90, 90, 90), kind);
  legend(Rgb(200, 200, 200), Color::white(), "white ring: angel");
  legend(Rgb(200, 200, 200), Rgb(60, 0, 10), "dark ring: devil");
  legend(kNodes, kNodes, "node chain");
  canvas.Text(font, fmt::format("{:.0f} px per unit; grey numbers are the route pieces (locations)", unit), 16,
              header - 24, 13, Rgb(120, 116, 136));
}

}  // namespace tools::track_preview
