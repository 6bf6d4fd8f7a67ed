/*
 * Estimates how much room a string takes and uses text extents to pick a font size and a preferred
 * size. The estimate decodes UTF-8, gives each code point a fixed advance and wraps words
 * greedily; Measure prefers the UI system's measurer when there is one. resolvedFontSize and
 * preferredSize both go through Measure, so they share one source of extents.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Decodes one UTF-8 code point at `i` and advances past it; a malformed byte counts as one.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // Plain char may be signed, which would make lead bytes compare as negative.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  bool ok = i + extra < s.size();
  for (std::size_t k = 1; ok && k <= extra; ++k) ok = (byte(i + k) & 0xC0) == 0x80;
  // ASCII, stray continuation bytes and sequences cut off by the end all advance by one byte, so
  // the caller's loop keeps moving.
  if (extra == 0 || !ok) {
    ++i;
    return b;
  }
  // The mask drops the length bits of the lead byte: EA B0 80 gives A, then 2B0, then AC00.
  char32_t cp = b & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += extra + 1;
  return cp;
}

float Advance(char32_t cp, int fontSize) {
  // Hangul, CJK and full-width forms are square; the rest averages about half an em.
  const bool wide = cp >= 0x1100 && (cp < 0x1200 || (cp >= 0x2E80 && cp < 0xA000) || (cp >= 0xAC00 && cp < 0xD7B0) ||
                                     (cp >= 0xF900 && cp < 0xFB00) || (cp >= 0xFF00 && cp < 0xFF61));
  return static_cast<float>(fontSize) * (wide ? 1.0f : 0.5f);
}

float WidthOf(std::string_view s, int fontSize) {
  float w = 0;
  for (std::size_t i = 0; i < s.size();) w += Advance(NextCodePoint(s, i), fontSize);
  return w;
}

}  // namespace

void Text::set_fontSize(int size) {
  if (size < 1) {
    Debug::LogError(fmt::format("Text '{}': font size {} is refused (it must be at least 1)", gameObject().name(), size));
    return;
  }
  fontSize_ = size;
}

Vector2 Text::EstimateExtent(std::string_view text, int fontSize, float lineSpacing, float wrapWidth) {
  if (text.empty() || fontSize < 1) return {0, 0};
  const float space = Advance(U' ', fontSize);
  float widest = 0;
  int lines = 0;
  std::size_t start = 0;
  // The test is <= so that text ending in a newline also counts the empty line after it.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    ++lines;
    float line = 0;
    if (wrapWidth <= 0) {
      line = WidthOf(paragraph, fontSize);
    } else {
      // Greedy word wrap; a word wider than the rect is broken between characters.
      std::size_t w = 0;
      bool first = true;
      while (w <= paragraph.size()) {
        std::size_t we = paragraph.find(' ', w);
        if (we == std::string_view::npos) we = paragraph.size();
        std::string_view word = paragraph.substr(w, we - w);
        float wordWidth = WidthOf(word, fontSize);
        float add = (first ? 0 : space) + wordWidth;
        // At size 10 and wrap width 25, "aaa bb" needs 15 + 5 + 10 = 30, so bb starts a second
        // line and the widest stays 15.
        if (!first && line + add > wrapWidth) {
          widest = std::max(widest, line);
          ++lines;
          line = 0;
          add = wordWidth;
        }
        if (add > wrapWidth) {
          for (std::size_t i = 0; i < word.size();) {
            float a = Advance(NextCodePoint(word, i), fontSize);
            // The line > 0 test gives each line at least one character, even one wider than the
            // rect. At size 10 and width 12, five Latin letters make lines of 2, 2 and 1; the last
            // stays open for the next word.
            if (line > 0 && line + a > wrapWidth) {
              widest = std::max(widest, line);
              ++lines;
              line = 0;
            }
            line += a;
          }
        } else {
          line += add;
        }
        first = false;
        w = we + 1;
      }
    }
    widest = std::max(widest, line);
    start = end + 1;
  }
  return {widest, static_cast<float>(lines) * static_cast<float>(fontSize) * lineSpacing};
}

Vector2 Text::Measure(int size, float wrapWidth) const {
  if (UISystem* ui = UISystem::Find(world()); ui && ui->textMeasurer)
    return ui->textMeasurer(text_, size, lineSpacing, wrapWidth);
  return EstimateExtent(text_, size, lineSpacing, wrapWidth);
}

int Text::resolvedFontSize() const {
  if (!resizeTextForBestFit) return fontSize_;
  RectTransform* rt = rectTransform();
  // The two limits may be swapped, and sizes below 1 are not tried; lo is also the answer when
  // nothing fits.
  const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  const int hi = std::max(lo, std::max(resizeTextMinSize, resizeTextMaxSize));
  if (!rt) return lo;
  const Rect r = rt->rect();
  const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0;
  auto fits = [&](int size) {
    Vector2 e = Measure(size, wrap);
    return e.y <= r.height && (horizontalOverflow == HorizontalWrapMode::Overflow || e.x <= r.width);
  };
  // Larger text never takes less room, so the largest fitting size is found by bisection.
  int best = lo, a = lo, b = hi;
  // From 10 to 40, with 22 the largest size that fits, this tries 25, 17, 21, 23 and 22.
  while (a <= b) {
    int mid = a + (b - a) / 2;
    if (fits(mid)) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  return best;
}

Vector2 Text::preferredSize() const {
  // Best fit reports at resizeTextMinSize, because the fitted size depends on the rect, which a
  // layout may in turn set from this result.
  const int size = resizeTextForBestFit ? resizeTextMinSize : fontSize_;
  float width = Measure(size, 0).x;
  float wrap = 0;
  if (horizontalOverflow == HorizontalWrapMode::Wrap)
    if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
  return {width, Measure(size, wrap > 0 ? wrap : 0).y};
}

void Text::HashState(StateHasher& h) const {
  Graphic::HashState(h);
  h.Add(std::string_view(text_));
  h.Add(fontSize_);
}

}  // namespace engine
