#pragma once

namespace eng {

// Auto takes the parent's mode (Normal at the top).
enum class BlendMode { Auto, Normal, Add, None };

} // namespace eng
