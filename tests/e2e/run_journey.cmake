# Runs one scripted customer and checks its journey: it must end well and leave a screenshot of
# every screen it reports.
file(REMOVE_RECURSE ${OUT})
# EXTRA: one more option for the demo host, e.g. "--os-platform=ios"
execute_process(COMMAND ${DEMO} ${EXTRA} --journey ${JOURNEY} --config ${CONFIG} --screenshots ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE journey ERROR_VARIABLE console TIMEOUT 100)
message("${journey}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the journey failed (${status})")
endif()
if(NOT journey MATCHES "ROUTE opened /step_one" OR NOT journey MATCHES "RESULT reached")
  message(FATAL_ERROR "the journey did not reach the start route")
endif()
if(EXTRA MATCHES "--os-platform=([a-z]+)" AND NOT journey MATCHES "HOST platform ${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the host did not take the platform ${CMAKE_MATCH_1}")
endif()
string(REGEX MATCHALL "SCREENSHOT [^\n]+" shots "${journey}")
foreach(shot ${shots})
  string(REPLACE "SCREENSHOT " "" file "${shot}")
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing screenshot ${file}")
  endif()
endforeach()
