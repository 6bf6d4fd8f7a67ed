#pragma once
// Draws a built track seen from above: the pieces' footprints (the route's darker than the
// run-up and run-out, each with its route index), the node chain, the start and the end, and
// every placed object as a marker coloured by its kind (the template name's first part, with a
// ring for its side) with its template and lane beside it. A title and a legend sit on top.
#include <string>

#include "engine/math/color.h"
#include "tools/track_preview/raster_canvas.h"
#include "tools/track_preview/top_down_view.h"
#include "tools/track_preview/track_layout.h"

namespace tools::track_preview {

/// The kind of a template: its name up to the first '_' ("Gate_Angel_10" is a "Gate").
std::string KindOf(const std::string& templateName);
engine::Color KindColor(const std::string& kind);

/// The view that holds the whole layout at `pixelsPerUnit` (or less for a very long track).
TopDownView ViewFor(const TrackLayout& layout, float pixelsPerUnit);

/// Draws the layout; labels need `font` (without one the picture has no text).
void DrawTrack(const TrackLayout& layout, const TopDownView& view, const CanvasFont* font, RasterCanvas& canvas);

}  // namespace tools::track_preview
