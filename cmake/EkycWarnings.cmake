# Warnings for the project's own targets: ekyc_warnings(<target>)
function(ekyc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
