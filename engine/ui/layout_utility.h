#pragma once
// The sizes a layout reads from one object, gathered from its layout groups, graphics and layout
// elements (see ILayoutElement for who wins). Missing values count as 0.
namespace engine {

class RectTransform;

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
/// Never below the min size.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
/// The object has an enabled LayoutElement asking to be left out of its parent's layout.
bool IgnoresLayout(const RectTransform& rect);

}  // namespace LayoutUtility
}  // namespace engine
