# `cmake --install` lays out what an app embeds: the module's shared library with its C surface
# (the QML module, pictures, sounds and fonts are compiled into it), the TensorFlow Lite runtime
# it loads, the two public headers, the models, and a CMake package for find_package(Ekyc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(EKYC_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ekyc)

# the library finds the TensorFlow Lite runtime installed beside it
set_target_properties(ekyc_host PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ekyc_host EXPORT EkycTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  # #include <ekyc/ekyc_host.h> or "ekyc_host.h"
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_INCLUDEDIR}/ekyc)
install(FILES ${PROJECT_SOURCE_DIR}/include/ekyc_host.h ${PROJECT_SOURCE_DIR}/include/ekyc_host_qt.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ekyc)
install(FILES ${TensorFlowLite_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR})
# the models' default place, which the library looks up from where it is installed
install(DIRECTORY ${EKYC_SDK_MODELS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ekyc/models
  FILES_MATCHING PATTERN "*.tflite")

install(EXPORT EkycTargets NAMESPACE Ekyc:: DESTINATION ${EKYC_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/EkycConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/EkycConfig.cmake INSTALL_DESTINATION ${EKYC_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/EkycConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/EkycConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/EkycConfigVersion.cmake
  DESTINATION ${EKYC_INSTALL_CMAKEDIR})
