# step(<what> <command>...): runs the command, stops the script with its output when it fails,
# and leaves the output in step_output.
function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

# install_build(<script name> <var>...): checks that each -D<var>=... was given, then installs
# BUILD into a fresh prefix WORK/prefix (CONFIG, RelWithDebInfo unless given) and leaves it in
# `prefix`.
macro(install_build script)
  foreach(var ${ARGN})
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${script} needs -D${var}=...")
    endif()
  endforeach()
  if(NOT CONFIG)
    set(CONFIG RelWithDebInfo)
  endif()
  set(prefix ${WORK}/prefix)
  file(REMOVE_RECURSE ${WORK})
  step("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --config ${CONFIG})
endmacro()
