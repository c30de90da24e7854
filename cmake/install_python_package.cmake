# Run by cmake --install. The package goes to the first folder on the interpreter's sys.path
# that lies under the install prefix (with Debian's python3,
# /usr/local/lib/python3.X/dist-packages for /usr/local, /usr/lib/python3/dist-packages for
# /usr). For a prefix that no interpreter searches (/opt/veldor) it goes to
# PREFIX/lib/python3/dist-packages, a folder to put on PYTHONPATH.
set(package_dir "${VELDOR_PYTHON_PACKAGE_DIR}")
if(NOT package_dir AND EXISTS "${VELDOR_INSTALL_PYTHON}")
  execute_process(
    COMMAND "${VELDOR_INSTALL_PYTHON}" -c [[
import os, sys
prefix = os.path.realpath(sys.argv[1])
print(next((p for p in sys.path if p.endswith(("site-packages", "dist-packages"))
            and os.path.realpath(p).startswith(prefix + os.sep)), ""))
]] "${CMAKE_INSTALL_PREFIX}"
    OUTPUT_VARIABLE package_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT package_dir)
  set(package_dir "${CMAKE_INSTALL_PREFIX}/lib/python3/dist-packages")
  message(STATUS "The Python package goes to ${package_dir}: put that folder on PYTHONPATH")
endif()
file(INSTALL "${VELDOR_PYTHON_PACKAGE}" DESTINATION "${package_dir}" PATTERN __pycache__ EXCLUDE)
