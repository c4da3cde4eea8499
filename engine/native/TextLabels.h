#pragma once
// The label factory of the engine's own views built on text fields: centred (or left aligned),
// wrapped, shrunk to fit the box. Texts are shown as plain text, never as markup.
#include "engine/native/LabelFactory.h"

namespace eng {

LabelFactory textFieldLabels();

} // namespace eng
