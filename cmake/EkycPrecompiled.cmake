# Precompiled headers, one set per kind of code, each compiled once and reused by every target of
# that kind (target_precompile_headers(REUSE_FROM)): most of a translation unit's time here went
# into parsing Qt, QCoro and nlohmann/json again.
#
#   sdk      the analysis package and what links only it (Qt Core and Gui, the standard library)
#   module   the module's layers, the demo and the build-time tools that link the module
#   test     the tests of the module and their support libraries (the module's set plus Qt Test),
#            compiled without optimisation (see ekyc_test_code())
#   sdk_test the tests of the analysis package alone (the sdk's set plus Qt Test, unoptimised)
#   sandbox  the service simulator (nlohmann/json; Debian's cpp-httplib is a compiled library with a
#            small header)
#
# GCC takes a precompiled header only when the macros it read are defined the same way in the
# user, and -fPIC and the optimisation level match: each holder links what its users link, so
# the Qt module macros agree. A header that cannot be used is never wrong, only slower: GCC
# warns (-Winvalid-pch) and reads the headers themselves. EKYC_PRECOMPILED_HEADERS=OFF turns
# the whole mechanism off (to check that every file includes what it uses).
option(EKYC_PRECOMPILED_HEADERS "Compile shared headers once per kind of code" ON)

# Every file compiles with -pthread (_REENTRANT): GStreamer's flags bring it to the camera's
# files, and a macro defined in some users and not in others makes the header unusable to them.
add_compile_options(-pthread)

set(EKYC_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <utility> <vector>)
set(EKYC_PCH_SDK ${EKYC_PCH_STD} <QByteArray> <QImage> <QList> <QObject> <QString> <QStringList>)
set(EKYC_PCH_MODULE ${EKYC_PCH_SDK}
    <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QPointer> <QTimer> <QUrl>
    <QVariant> <QNetworkAccessManager> <QNetworkReply> <QQmlEngine> <QtQml/qqmlregistration.h>
    <QQuickItem> <QQuickWindow> <QCoro/QCoroTask> <QCoro/QCoroNetworkReply> <nlohmann/json.hpp>)
set(EKYC_PCH_TEST ${EKYC_PCH_MODULE} <QtTest> <QSignalSpy>)
set(EKYC_PCH_SDK_TEST ${EKYC_PCH_SDK} <QtTest>)
set(EKYC_PCH_SANDBOX ${EKYC_PCH_STD} <nlohmann/json.hpp>)

# _ekyc_pch_holder(<kind> <headers> LIBS <libraries...>): the target that compiles <kind>'s header.
function(_ekyc_pch_holder kind headers)
  cmake_parse_arguments(H "" "" "LIBS;OPTIONS" ${ARGN})
  set(holder ekyc_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// compiles the precompiled header of the ${kind} code\n")
  add_library(${holder} OBJECT ${source})
  target_link_libraries(${holder} PRIVATE ${H_LIBS})
  target_compile_options(${holder} PRIVATE ${H_OPTIONS})
  target_precompile_headers(${holder} PRIVATE ${${headers}})
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# ekyc_precompiled(<target> <kind>): <target> reuses <kind>'s precompiled header.
function(ekyc_precompiled target kind)
  if(NOT EKYC_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET ekyc_pch_${kind})
    message(FATAL_ERROR "no precompiled header of kind ${kind}: ekyc_precompiled_kinds() has not made it yet")
  endif()
  target_precompile_headers(${target} REUSE_FROM ekyc_pch_${kind})
endfunction()

# Makes every kind's holder; called once the libraries they link are found.
function(ekyc_precompiled_kinds)
  if(NOT EKYC_PRECOMPILED_HEADERS)
    return()
  endif()
  _ekyc_pch_holder(sdk EKYC_PCH_SDK LIBS Qt6::Core Qt6::Gui Qt6::Concurrent QCoro6::Core)
  _ekyc_pch_holder(sandbox EKYC_PCH_SANDBOX LIBS nlohmann_json::nlohmann_json)
  _ekyc_pch_holder(module EKYC_PCH_MODULE
    LIBS Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Network Qt6::Multimedia Qt6::Concurrent
         QCoro6::Core QCoro6::Network nlohmann_json::nlohmann_json)
  _ekyc_pch_holder(test EKYC_PCH_TEST
    LIBS Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Network Qt6::Multimedia Qt6::Concurrent
         QCoro6::Core QCoro6::Network nlohmann_json::nlohmann_json Qt6::Test
    OPTIONS ${EKYC_TEST_CODE_OPTIONS})
  _ekyc_pch_holder(sdk_test EKYC_PCH_SDK_TEST LIBS Qt6::Core Qt6::Gui Qt6::Concurrent QCoro6::Core Qt6::Test
    OPTIONS ${EKYC_TEST_CODE_OPTIONS})
endfunction()

# Unity builds: a library's files are compiled a batch at a time, so that a batch reads the
# precompiled header and instantiates the shared templates once. A file that cannot share a batch
# (its file-local names clash with a neighbour's) is better renamed than excluded.
# EKYC_UNITY_BUILD=OFF compiles every file alone (to find what a file forgot to include).
option(EKYC_UNITY_BUILD "Compile each library's files in batches" ON)
set(EKYC_UNITY_BATCH_SIZE 8 CACHE STRING "files per batch of a unity build")

# ekyc_unity(<target>): <target>'s files are compiled in batches.
function(ekyc_unity target)
  if(EKYC_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${EKYC_UNITY_BATCH_SIZE})
    # GCC takes a batch's files for headers, and warns of file-local types (a lambda's) in them
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
endfunction()
