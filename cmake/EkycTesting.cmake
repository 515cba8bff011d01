# The tests' own code (test programs and their support libraries) is compiled without optimisation
# in every build: it waits on the module far more than it computes, and -O0 compiles it in a
# fraction of the time. The module under test keeps the build's flags. QFINDTESTDATA is not used,
# so the per-folder paths Qt Test defines are dropped: with them no two folders could share the
# tests' precompiled header.
set(EKYC_TEST_CODE_OPTIONS -O0 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# ekyc_test_code(<target> [<kind>]): <target> is test code (see above), on the precompiled header
# of <kind>: "test" (the default) for code that links the module, "sdk_test" for code that links
# only the analysis package, "none" for the few that link other sets of Qt modules.
function(ekyc_test_code target)
  set(kind test)
  if(ARGC GREATER 1)
    set(kind ${ARGV1})
  endif()
  target_compile_options(${target} PRIVATE ${EKYC_TEST_CODE_OPTIONS})
  # (the header holds Qt Test, so its macros and include path must be there)
  target_link_libraries(${target} PRIVATE Qt6::Test)
  if(NOT kind STREQUAL "none")
    ekyc_precompiled(${target} ${kind})
  endif()
endfunction()

# Most tests wait (on the sandbox, on time-outs, on the screens) far more than they compute, so
# `make test` runs many at once (-j) and lets CTest share out the cores as a resource: a test that
# keeps a core busy holds a whole core (ekyc_cpu_bound_tests()), one that computes in bursts half
# of one (ekyc_half_core_tests()), and the waiting tests hold none. The cores are described in
# <build>/test-cores.json (--resource-spec-file); a plain `ctest` without it ignores the holds.
set(EKYC_TEST_SLOTS_PER_CORE 2)
cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
set(_spec "")
foreach(core RANGE 1 ${_cores})
  if(core GREATER 1)
    string(APPEND _spec ", ")
  endif()
  string(APPEND _spec "{\"id\": \"${core}\", \"slots\": ${EKYC_TEST_SLOTS_PER_CORE}}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test-cores.json
     CONTENT "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"cores\": [${_spec}]}]}\n")

# ekyc_cpu_bound_tests(<tests...>): the tests, of this folder, that keep a core busy.
function(ekyc_cpu_bound_tests)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS "cores:${EKYC_TEST_SLOTS_PER_CORE}")
endfunction()

# ekyc_half_core_tests(<tests...>): the tests, of this folder, that compute in bursts (a camera
# journey analysing pictures while it waits for the screens).
function(ekyc_half_core_tests)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS "cores:1")
endfunction()

# ekyc_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>] [LABELS <labels...>]
#               [PCH <kind>] [CPU_BOUND])
# Builds one Qt Test executable and registers it with CTest, headless and time-bounded.
function(ekyc_add_test)
  cmake_parse_arguments(T "CPU_BOUND" "NAME;TIMEOUT;PCH" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_PCH)
    set(T_PCH test)
  endif()
  qt_add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  ekyc_warnings(${T_NAME})
  ekyc_test_code(${T_NAME} ${T_PCH})
  # a test's moc output is included by its own file: the file AUTOMOC adds is all but empty, and
  # reading the precompiled header would be most of its cost
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
               TARGET_DIRECTORY ${T_NAME} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;EKYC_SOURCE_DIR=${PROJECT_SOURCE_DIR};${T_ENV}")
  if(T_CPU_BOUND)
    ekyc_cpu_bound_tests(${T_NAME})
  endif()
endfunction()
