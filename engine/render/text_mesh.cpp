/*
 * Derives line height, line count and anchor position from the text fields.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

namespace engine {

float TextMesh::lineHeight() const {
  if (characterSize <= 0 || fontSize <= 0) return 0;
  return characterSize * static_cast<float>(fontSize) * 0.1f * std::max(lineSpacing, 0.0f);
}

int TextMesh::lineCount() const {
  if (text.empty()) return 0;
  // A trailing newline adds an empty line: "a\n" has 2.
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Vector2 TextMesh::AnchorPivot(Anchor anchor) {
  // Needs the enum to run row by row, three per row: MiddleRight is 5, giving (1, 0.5).
  const int i = static_cast<int>(anchor);
  const float column = static_cast<float>(i % 3) * 0.5f;
  const float row = 1.0f - static_cast<float>(i / 3) * 0.5f;
  return {column, row};
}

}  // namespace engine
