# VN_SANITIZE builds every target with AddressSanitizer and UndefinedBehaviorSanitizer; the
# quit-safety tests configure a second tree with it (tests/sanitized).
option(VN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# A tree may reuse the assets another tree generated instead of generating its own.
set(VN_PREBUILT_ASSETS "" CACHE PATH "Generated asset folder of another build to use instead of generating one")
