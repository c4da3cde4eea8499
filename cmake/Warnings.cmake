# vn_warnings: an interface target every project target links for its warning flags.
add_library(vn_warnings INTERFACE)
target_compile_options(vn_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false overflows and overlaps inside std::vector::insert and
  # std::string concatenation at -O2.
  target_compile_options(vn_warnings INTERFACE -Wno-stringop-overflow -Wno-restrict)
endif()
if(VN_WERROR)
  target_compile_options(vn_warnings INTERFACE -Werror)
endif()
