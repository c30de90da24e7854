# veldor_json: the header-only nlohmann-json library for the library interface and its tests.
# A native build uses the package as installed. A cross build (e.g. for Windows) copies its
# headers into the build tree, so that the compiler sees them without the build machine's
# whole include folder.
add_library(veldor_json INTERFACE)
if(NOT CMAKE_CROSSCOMPILING)
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(veldor_json INTERFACE nlohmann_json::nlohmann_json)
else()
  find_path(VELDOR_NLOHMANN_INCLUDE nlohmann/json.hpp
            PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${VELDOR_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/nlohmann_json)
  target_include_directories(veldor_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/nlohmann_json)
endif()
