#pragma once
// Bounds live with the maths types (colliders use them too); kept here for render code.
#include "engine/math/bounds.h"
