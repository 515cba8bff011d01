# Links with mold when it is installed (scripts/install-deps.sh installs it): the programs here
# each carry the whole module, and GNU ld spent seconds on every one of them.
find_program(EKYC_MOLD mold)
if(EKYC_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12.1)
  add_link_options(-fuse-ld=mold)
elseif(EKYC_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=mold)
endif()
