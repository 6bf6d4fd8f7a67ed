#pragma once
// Text drawn in the world (labels over objects, floating numbers), in the object's x-y plane
// facing -z. The renderer lays out the glyphs with its own font; this holds what to draw.
//
// Sizes: one line is characterSize * fontSize / 10 local units high, so the defaults give 1 m
// lines. The anchor is the point of the text block that sits on the object's origin.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
  enum class Alignment { Left, Center, Right };

  std::string text;
  float characterSize = 1.0f;
  int fontSize = 10;
  Color color = Color::white();
  Anchor anchor = Anchor::UpperLeft;
  Alignment alignment = Alignment::Left;
  /// Line height multiplier.
  float lineSpacing = 1.0f;

  /// Height of one line in local units (0 for sizes of zero or below).
  float lineHeight() const;
  /// Lines separated by '\n' (an empty text has none).
  int lineCount() const;
  /// Where the anchor sits inside the text block, from (0, 0) lower left to (1, 1) upper right.
  static Vector2 AnchorPivot(Anchor anchor);
};

}  // namespace engine
