# Installs the build tree into a fresh prefix, then configures, builds and runs a small host
# project that finds the package with find_package(veldor), and asks pkg-config for veldor.
# Variables: BUILD_DIR, CONSUMER_DIR, WORK_DIR, GENERATOR, C_COMPILER, CONFIG.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG})

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${CONFIG})
file(GLOB_RECURSE hosts ${WORK_DIR}/build/*_host ${WORK_DIR}/build/*_host.exe)
list(LENGTH hosts host_count)
if(host_count EQUAL 0)
  message(FATAL_ERROR "no host program was built")
endif()
foreach(host ${hosts})
  run(${host})
  message(STATUS "${host}: ${output}")
endforeach()

# The installed runner finds its libraries.
run(${prefix}/bin/veldor --version)

# The libraries carry the major version in their soname.
if(UNIX AND NOT APPLE)
  file(GLOB_RECURSE versioned ${prefix}/libVELDOR2020_DLL.so.1)
  if(NOT versioned)
    message(FATAL_ERROR "no libVELDOR2020_DLL.so.1 under ${prefix}")
  endif()
endif()

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  file(GLOB_RECURSE pc_file ${prefix}/veldor.pc)
  get_filename_component(pc_dir "${pc_file}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  run(${PKG_CONFIG} --cflags --libs veldor)
  string(REGEX MATCH "-I([^ \n]+)" include_flag "${output}")
  if(NOT EXISTS "${CMAKE_MATCH_1}/veldor/veldor.h" OR NOT output MATCHES "-L[^ ]+ -lveldor")
    message(FATAL_ERROR "pkg-config veldor gives: ${output}")
  endif()
endif()
