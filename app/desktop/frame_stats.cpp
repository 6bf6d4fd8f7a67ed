/*
 * Boils the collected frame samples down to one line of medians, 95th percentiles and a worst
 * case. Summary picks the samples that count, splits them into one list per figure and hands each
 * list to the helpers, which sort their own copies.
 */
#include "app/desktop/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::desktop {

namespace {

// Needs at least one value. An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Needs at least one value. Of 100 sorted values it takes index 95, of 20 the largest.
double Percentile95(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * 95 / 100)];
}

}  // namespace

std::string FrameStats::Summary() const {
  // Past this point `counted` cannot end up empty, which the helpers and max_element rely on.
  if (samples_.empty()) return "stats: no frame was drawn";
  std::vector<const FrameSample*> counted;
  for (const FrameSample& s : samples_)
    if (s.gameplay) counted.push_back(&s);
  const bool gameplay = !counted.empty();
  if (!gameplay)
    for (const FrameSample& s : samples_) counted.push_back(&s);
  std::vector<double> render, frame, calls, overlay, triangles;
  for (const FrameSample* s : counted) {
    render.push_back(s->renderMs);
    frame.push_back(s->frameMs);
    calls.push_back(s->drawCalls);
    overlay.push_back(s->overlayDrawCalls);
    triangles.push_back(static_cast<double>(s->triangles));
  }
  return fmt::format(
      "stats: {} frames, {} {}; render submission {:.3f} ms median, {:.3f} ms p95, {:.3f} ms worst; "
      "whole frame {:.2f} ms median, {:.2f} ms p95; median frame {:.0f} draw calls (+{:.0f} overlay), {:.0f} triangles",
      samples_.size(), counted.size(), gameplay ? "of them gameplay" : "counted (none was gameplay)", Median(render),
      Percentile95(render), *std::max_element(render.begin(), render.end()), Median(frame), Percentile95(frame),
      Median(calls), Median(overlay), Median(triangles));
}

}  // namespace app::desktop
