# FindTensorFlowLite: the TensorFlow Lite C library (2.9, with the XNNPACK delegate built in).
#
# Looks in TensorFlowLite_ROOT (cache or environment), then in the copy that
# scripts/install-deps.sh unpacks into third_party/tfjs-tflite-node/cc_deps.
# Defines TensorFlowLite_FOUND, TensorFlowLite_INCLUDE_DIR, TensorFlowLite_LIBRARY and the
# imported target TensorFlowLite::TensorFlowLite.

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(_tflite_arch linux_arm64)
else()
  set(_tflite_arch linux_amd64)
endif()
if(APPLE)
  set(_tflite_arch darwin_arm64)
endif()

set(_tflite_hints)
foreach(root "${TensorFlowLite_ROOT}" "$ENV{TensorFlowLite_ROOT}"
             "${PROJECT_SOURCE_DIR}/third_party/tfjs-tflite-node/cc_deps")
  if(root)
    list(APPEND _tflite_hints "${root}")
  endif()
endforeach()

find_path(TensorFlowLite_INCLUDE_DIR tensorflow/lite/c/c_api.h
  HINTS ${_tflite_hints} PATH_SUFFIXES include)
find_library(TensorFlowLite_LIBRARY NAMES tensorflowlite_c
  HINTS ${_tflite_hints} PATH_SUFFIXES ${_tflite_arch} lib)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(TensorFlowLite
  REQUIRED_VARS TensorFlowLite_LIBRARY TensorFlowLite_INCLUDE_DIR
  REASON_FAILURE_MESSAGE "run scripts/install-deps.sh, or set TensorFlowLite_ROOT")

if(TensorFlowLite_FOUND AND NOT TARGET TensorFlowLite::TensorFlowLite)
  add_library(TensorFlowLite::TensorFlowLite SHARED IMPORTED)
  set_target_properties(TensorFlowLite::TensorFlowLite PROPERTIES
    IMPORTED_LOCATION "${TensorFlowLite_LIBRARY}"
    IMPORTED_NO_SONAME FALSE
    INTERFACE_INCLUDE_DIRECTORIES "${TensorFlowLite_INCLUDE_DIR}")
endif()
mark_as_advanced(TensorFlowLite_INCLUDE_DIR TensorFlowLite_LIBRARY)
