# Sanitizer builds (presets asan, tsan, fuzz). Included before any target is made.
#
# Every program links tests/sanitizers/default_options.c, the options each sanitizer needs on this
# platform whoever starts the program (CTest, the build's own tool runs, a person).
# Every test of a CTest run gets the suppression files through the environment, set by a script
# that the top-level test file includes before any test starts. The files name system libraries'
# own leaks and races only, never the project's code.
set(EKYC_SANITIZERS_DIR ${PROJECT_SOURCE_DIR}/tests/sanitizers)

if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[a-z,-]*(address|thread)")
  add_library(ekyc_sanitizer_options OBJECT ${EKYC_SANITIZERS_DIR}/default_options.c)
  # (only in this build tree: the installed package never carries it)
  link_libraries($<BUILD_INTERFACE:ekyc_sanitizer_options>)

  set(_environment ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake)
  file(WRITE ${_environment}
    "# written by cmake/EkycSanitizers.cmake\n"
    "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:fast_unwind_on_malloc=0\")\n"
    "set(ENV{LSAN_OPTIONS} \"suppressions=${EKYC_SANITIZERS_DIR}/lsan.supp\")\n"
    "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n"
    "set(ENV{TSAN_OPTIONS} \"suppressions=${EKYC_SANITIZERS_DIR}/tsan.supp:halt_on_error=1:second_deadlock_stack=1\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_environment})
endif()

# The thread sanitizer models no fences; the image pool's fence (it orders other threads' reads of
# a frame's pixels, which they end by dropping their copies in Qt's uninstrumented reference
# counting, before the pool writes the frame again) is known and would otherwise fail CI's build.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[a-z,-]*thread")
  add_compile_options(-Wno-tsan)
endif()
