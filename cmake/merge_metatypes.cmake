# cmake -DINPUTS=<metatypes.json;...> -DOUTPUT=<file> -DSOURCE_ROOT=<dir> -P merge_metatypes.cmake
#
# Joins moc's collected metatypes files (each a JSON array of classes) into one array, and gives
# each class's "inputFile" its folder under SOURCE_ROOT ("app_config.h" -> "helpers/app_config.h"),
# so that the QML type registration generated from it includes headers with their folder.
# The output is rewritten only when it changes.

set(parts)
foreach(input ${INPUTS})
  if(NOT EXISTS ${input})
    continue()
  endif()
  file(READ ${input} text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "^\\[" "" text "${text}")
  string(REGEX REPLACE "\\]$" "" text "${text}")
  string(STRIP "${text}" text)
  if(NOT text STREQUAL "")
    list(APPEND parts "${text}")
  endif()
endforeach()
list(JOIN parts ",\n" joined)
set(merged "[\n${joined}\n]\n")

string(REGEX MATCHALL "\"inputFile\": \"[^\"/]+\"" mentions "${merged}")
list(REMOVE_DUPLICATES mentions)
foreach(mention ${mentions})
  string(REGEX REPLACE "\"inputFile\": \"([^\"/]+)\"" "\\1" name "${mention}")
  file(GLOB_RECURSE found RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${name})
  list(LENGTH found count)
  if(count GREATER 1)
    message(FATAL_ERROR "two headers named ${name} declare QML types: ${found}; rename one")
  elseif(count EQUAL 1)
    string(REPLACE "${mention}" "\"inputFile\": \"${found}\"" merged "${merged}")
  endif()
endforeach()

set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL merged)
  file(WRITE ${OUTPUT} "${merged}")
endif()
