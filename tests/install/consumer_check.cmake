# Installs the build tree into a fresh prefix, then configures, builds and runs a small host
# project that finds the package with find_package(veldor); builds a host the README's way
# (cc host.c $(pkg-config --cflags --libs veldor)) and runs it without LD_LIBRARY_PATH; runs
# the README's ctypes lines and the installed Python package.
# Variables: BUILD_DIR, CONSUMER_DIR, WORK_DIR, GENERATOR, C_COMPILER, CONFIG, PYTHON.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
# Nothing may find the libraries through the loader's search path of this process.
unset(ENV{LD_LIBRARY_PATH})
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
  if(NOT EXISTS "${CMAKE_MATCH_1}/veldor/veldor.h" OR NOT output MATCHES "-L[^ ]+ .*-lveldor")
    message(FATAL_ERROR "pkg-config veldor gives: ${output}")
  endif()
  if(UNIX AND NOT APPLE)
    separate_arguments(flags UNIX_COMMAND "${output}")
    run(${C_COMPILER} ${CONSUMER_DIR}/api_host.c ${flags} -o ${WORK_DIR}/pkg_config_host)
    run(${WORK_DIR}/pkg_config_host)
    message(STATUS "pkg-config host: ${output}")
  endif()
endif()

# The README's ctypes lines load the installed library by its path, and the installed Python
# package (on PYTHONPATH when the prefix is no folder of the interpreter's) finds it by itself.
if(UNIX AND NOT APPLE AND EXISTS "${PYTHON}")
  file(GLOB_RECURSE library ${prefix}/libveldor.so.1)
  run(${PYTHON} -c "import ctypes; lib = ctypes.CDLL('${library}'); lib.veldor_version.restype = ctypes.c_char_p; print(lib.veldor_version().decode())")
  file(GLOB_RECURSE package_inits ${prefix}/__init__.py)
  list(FILTER package_inits INCLUDE REGEX "/veldor/__init__.py$")
  get_filename_component(package_dir "${package_inits}" DIRECTORY)
  get_filename_component(package_parent "${package_dir}" DIRECTORY)
  set(ENV{PYTHONPATH} "${package_parent}")
  unset(ENV{VELDOR_LIBRARY})
  run(${PYTHON} -c "import veldor, veldor._library as found; assert found.library()._name.startswith('${prefix}'), found.library()._name; print(veldor.__file__)")
endif()
