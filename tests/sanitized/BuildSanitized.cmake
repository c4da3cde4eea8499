# Configures (once) and builds the sanitizer tree's game executable.
# -D: SOURCE_DIR, BINARY_DIR, GENERATOR, CXX, CC, LAUNCHER (may be empty), ASSETS.
set(_args -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${CC}
    # Quicker to build than the main tree's -O2 -g; line tables still name every frame.
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    -DVN_SANITIZE=ON -DVN_PREBUILT_ASSETS=${ASSETS}
    # Warnings are the main tree's business; this one only runs.
    -DVN_WERROR=OFF)
if(LAUNCHER)
  list(APPEND _args -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${_args} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the sanitizer tree failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target vuvidu sanitized_game_tests RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the sanitized game failed (${rc})")
endif()
