# Warnings for the project's own targets: ekyc_warnings(<target>).
#
# Qt's and the other libraries' headers come in as system headers (-isystem), so the warnings
# speak of our code only. With CI set in the environment (the CI machine, the clean-clone check)
# a warning fails the build, but only in the target's own source files: code generated into the
# build tree never does. The generated sources a target lists (qmlcachegen, rcc, the QML type
# registration) compile with -w; those AUTOMOC adds later (mocs_compilation.cpp) keep the warnings
# but never fail the build.
set(EKYC_WARNINGS_AS_ERRORS OFF)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  set(EKYC_WARNINGS_AS_ERRORS ON)
endif()

function(ekyc_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wno-unused-parameter -Wshadow -Wcast-qual
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual>)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _ekyc_sort_warnings ${target})")
endfunction()

# Deferred to the end of the target's directory, once all of its sources are known: generated
# sources are silenced (nobody can act on their warnings), and under CI warnings become errors.
# -Werror goes on the target as a whole, never on single files: a file with options of its own
# could not share a unity batch. The sources AUTOMOC adds later (mocs_compilation.cpp) keep
# their warnings but never fail the build.
function(_ekyc_sort_warnings target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(generated)
  foreach(source ${sources})
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(c|cpp)$")
      continue()
    endif()
    if(source MATCHES "^${CMAKE_BINARY_DIR}/")
      list(APPEND generated ${source})
    endif()
  endforeach()
  if(generated)
    set_property(SOURCE ${generated} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -w)
  endif()
  if(EKYC_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
    set_property(SOURCE ${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                 APPEND PROPERTY COMPILE_OPTIONS -Wno-error)
  endif()
endfunction()
