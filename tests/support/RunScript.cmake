# Plays one headless script with the game in a fresh folder; fails on an exit code other than
# the expected one, a sanitizer report, a text-fit report, or (when given) stderr not matching EXPECT_ERR.
# -D: EXE, SCRIPT, WORK, CODE, OPTIONS (game options joined by '|', may be empty),
#     SUPPRESSIONS (leak suppressions, may be empty), EXPECT_ERR (a regular expression, may be empty),
#     SERVER_SETTINGS (a settings file for the embedded server, may be empty).
string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The embedded server reads settings.json from its data folder.
if(SERVER_SETTINGS)
  file(MAKE_DIRECTORY ${WORK}/data/server)
  file(COPY_FILE ${SERVER_SETTINGS} ${WORK}/data/server/settings.json)
endif()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
if(SUPPRESSIONS)
  set(ENV{LSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:print_suppressions=0")
endif()
execute_process(
  COMMAND ${EXE} --headless --script ${SCRIPT} --data-dir ${WORK}/data --screenshot-dir ${WORK}/shots ${OPTIONS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(_failed "")
if(NOT rc STREQUAL CODE)
  string(APPEND _failed "exit code ${rc}, expected ${CODE}. ")
endif()
if(err MATCHES "AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")
  string(APPEND _failed "a sanitizer reported. ")
endif()
# The headless run's check of every screenshot: a text or counter drawn cut or off its plate.
if(err MATCHES "text-fit:")
  string(APPEND _failed "the text-fit check reported. ")
endif()
if(EXPECT_ERR AND NOT err MATCHES "${EXPECT_ERR}")
  string(APPEND _failed "stderr does not match '${EXPECT_ERR}'. ")
endif()
if(_failed)
  message(FATAL_ERROR "${_failed}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
message(STATUS "exit code ${rc}\n${err}")
