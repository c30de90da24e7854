# Installs the Python package where the interpreter looks for packages of the install prefix
# (see cmake/install_python_package.cmake). VELDOR_PYTHON_PACKAGE_DIR, when set, names the
# folder instead. The package finds the installed library from its own place.
set(VELDOR_PYTHON_PACKAGE_DIR "" CACHE STRING
    "Where cmake --install puts the veldor Python package (empty: where python3 looks)")
set(VELDOR_INSTALL_PYTHON /usr/bin/python3 CACHE FILEPATH
    "The interpreter whose package folders the Python package is installed into")
install(CODE "
  set(VELDOR_PYTHON_PACKAGE \"${PROJECT_SOURCE_DIR}/python/veldor\")
  set(VELDOR_PYTHON_PACKAGE_DIR \"${VELDOR_PYTHON_PACKAGE_DIR}\")
  set(VELDOR_INSTALL_PYTHON \"${VELDOR_INSTALL_PYTHON}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_python_package.cmake\")
")
