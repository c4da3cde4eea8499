#pragma once
// Draws one frame of a recipe picture by its kind (button, panel, digits, particle, ...).
#include "Painter.h"
#include "Recipe.h"

namespace gen {

// False when the kind is unknown.
bool drawFrame(Canvas& canvas, const PictureRecipe& recipe, const FrameSpec& frame);

} // namespace gen
