#pragma once
// The box type lives with the maths, shared by meshes, renderers and colliders.
#include "engine/math/bounds.h"
