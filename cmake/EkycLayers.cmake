# The module is built by layer, one static library each, every layer linking the one below:
#
#   ekyc           app/ and the QML module "Ekyc"         (links ekyc_features)
#   ekyc_features  the feature folders named in src/ekyc/features.def  (links ekyc_apis)
#   ekyc_apis      apis/                                   (links ekyc_core)
#   ekyc_core      context/ helpers/ navigation/ platform/ utils/ components/  (links ekyc_sdk)
#
# A library puts on the include path only a view of its own folders: symbolic links under
# <build>/include/<library>/. Code includes a header with its folder ("helpers/app_config.h"), and
# a layer that reaches up (core code including "apis/...") does not compile.

# ekyc_layer(<target> FOLDERS <folders of src/ekyc...> [LINKS <libraries...>])
function(ekyc_layer target)
  cmake_parse_arguments(L "" "" "FOLDERS;LINKS" ${ARGN})
  if(NOT TARGET ${target})
    qt_add_library(${target} STATIC)
  endif()
  set(view ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${view})
  # links of folders that left the layer go (file(REMOVE) takes the link, never what it points to)
  file(GLOB old_links LIST_DIRECTORIES true ${view}/*)
  foreach(link ${old_links})
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    endif()
  endforeach()
  foreach(folder ${L_FOLDERS})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  ekyc_warnings(${target})
  ekyc_precompiled(${target} module)
  ekyc_unity(${target})
endfunction()

# In a folder's CMakeLists.txt: its QML files join the one QML module "Ekyc" under their bare
# names (qrc:/qt/qml/Ekyc/<File>.qml). SINGLETONS are files with "pragma Singleton".
# qmlcachegen's generated sources only build in the directory that owns the module's target, so
# the files are collected here and added by ekyc_qml_module() once every folder is read.
function(ekyc_qml_files)
  cmake_parse_arguments(Q "" "" "FILES;SINGLETONS" ${ARGN})
  foreach(file ${Q_FILES} ${Q_SINGLETONS})
    get_filename_component(absolute ${file} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY EKYC_QML_FILES ${absolute})
  endforeach()
  foreach(file ${Q_SINGLETONS})
    get_filename_component(absolute ${file} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY EKYC_QML_SINGLETONS ${absolute})
  endforeach()
endfunction()

# A feature folder's CMakeLists.txt: ekyc_feature(SOURCES <C++ files> QML_FILES <views>).
# Its C++ joins ekyc_features, its views the QML module.
function(ekyc_feature)
  cmake_parse_arguments(F "" "" "SOURCES;QML_FILES" ${ARGN})
  target_sources(ekyc_features PRIVATE ${F_SOURCES})
  ekyc_qml_files(FILES ${F_QML_FILES})
endfunction()

# The feature folders, in the order of src/ekyc/features.def ("EKYC_FEATURE(<folder>)" lines).
function(ekyc_read_features list_file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines REGEX "^[ \t]*EKYC_FEATURE\\(")
  set(folders)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*EKYC_FEATURE\\([ \t]*([A-Za-z0-9_]+)[ \t]*\\).*" "\\1" folder "${line}")
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The QML files are compiled to C++ ahead of time (qmlcachegen) in every build but the sanitizer
# builds: there the engine reads them as written, and the generated code (Qt's, not ours, and
# a tenth of the whole build) is not compiled.
option(EKYC_COMPILE_QML "Compile the QML files ahead of time" ON)

# Makes <target> (a static library) the QML module <uri>, holding every QML file collected by
# ekyc_qml_files() and registering the QML types (QML_ELEMENT, QML_SINGLETON, ...) declared in its
# own headers and in those of the LAYERS below it. Qt registers only the types of the module's own
# target, so the layers' metatypes are merged into the target's before Qt reads them; the merge
# also gives each header its folder, so that the generated registration includes
# "step_two/ekyc_step_two_notifier.h" and needs no folder on the include path.
function(ekyc_qml_module target)
  cmake_parse_arguments(M "" "URI" "LAYERS" ${ARGN})
  qt6_extract_metatypes(${target})
  get_target_property(own ${target} INTERFACE_QT_META_TYPES_BUILD_FILE)
  set(inputs ${own})
  foreach(layer ${M_LAYERS})
    qt6_extract_metatypes(${layer})
    get_target_property(layer_file ${layer} INTERFACE_QT_META_TYPES_BUILD_FILE)
    list(APPEND inputs ${layer_file})
    add_dependencies(${target} ${layer})
  endforeach()
  set(merged ${CMAKE_CURRENT_BINARY_DIR}/meta_types/${target}_module_metatypes.json)
  add_custom_command(OUTPUT ${merged}
    COMMAND ${CMAKE_COMMAND} "-DINPUTS=${inputs}" -DOUTPUT=${merged} -DSOURCE_ROOT=${CMAKE_CURRENT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/merge_metatypes.cmake
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/merge_metatypes.cmake
    COMMENT "Merging the QML metatypes of ${target} and its layers"
    VERBATIM)
  set_target_properties(${target} PROPERTIES INTERFACE_QT_META_TYPES_BUILD_FILE ${merged})

  set(compile_qml)
  if(NOT EKYC_COMPILE_QML)
    set(compile_qml NO_CACHEGEN)
  endif()
  qt_add_qml_module(${target}
    URI ${M_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${M_URI}
    ${compile_qml})

  get_property(files GLOBAL PROPERTY EKYC_QML_FILES)
  get_property(singletons GLOBAL PROPERTY EKYC_QML_SINGLETONS)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  foreach(file ${singletons})
    set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endforeach()
  if(files)
    qt6_target_qml_sources(${target} QML_FILES ${files})
  endif()
endfunction()
