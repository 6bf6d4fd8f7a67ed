#pragma once
// A screen-space text label. It holds what to write and how to fit it in its rect; the renderer
// turns it into glyphs. Layouts and best fit need the text's extent: a world's UI system may
// carry a measurer from the app's real fonts, otherwise an estimate is used (half an em per
// Latin character, a full em for Hangul and CJK, lines of fontSize x lineSpacing).
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  /// The extent of `text` at a font size; wrapWidth <= 0 means no wrapping.
  using Measurer = std::function<Vector2(std::string_view text, int fontSize, float lineSpacing, float wrapWidth)>;

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  /// Sizes below 1 are refused (logged).
  void set_fontSize(int size);

  /// Font name for the renderer; empty for the default UI font.
  std::string font;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Pick the largest size from resizeTextMinSize to resizeTextMaxSize at which the text fits.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  /// The size the renderer draws at: fontSize, or the best fit.
  int resolvedFontSize() const;
  /// The extent of this text at `size`, wrapped at `wrapWidth` (<= 0: unwrapped).
  Vector2 Measure(int size, float wrapWidth) const;
  /// The built-in estimate (used when the world's UI system has no measurer).
  static Vector2 EstimateExtent(std::string_view text, int fontSize, float lineSpacing, float wrapWidth);

  /// Width unwrapped; height wrapped at the current rect width (when wrapping).
  Vector2 preferredSize() const override;
  void HashState(StateHasher& h) const override;

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace engine
