#pragma once
// Clips the object's children to its rect, with no graphic of its own needed.
#include "engine/core/behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
