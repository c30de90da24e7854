# Installs the two libraries with versioned sonames, the public headers, the runner, a CMake
# package (find_package(veldor) gives veldor::veldor and veldor::VELDOR2020_DLL) and the
# pkg-config file veldor.pc.
include(CMakePackageConfigHelpers)

set(VELDOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/veldor)
set(veldor_libraries VELDOR2020_DLL veldor_api)
set_target_properties(veldor_api PROPERTIES EXPORT_NAME veldor)
set_target_properties(${veldor_libraries} PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})

install(TARGETS ${veldor_libraries} EXPORT veldorTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The installed runner finds the installed libraries through a path relative to its own place,
# wherever the prefix is, without LD_LIBRARY_PATH.
if(APPLE)
  set(veldor_origin "@loader_path")
else()
  set(veldor_origin "$ORIGIN")
endif()
file(RELATIVE_PATH veldor_bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" AND NOT IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set_target_properties(veldor PROPERTIES INSTALL_RPATH "${veldor_origin}/${veldor_bin_to_lib}")
else()
  set_target_properties(veldor PROPERTIES INSTALL_RPATH "${CMAKE_INSTALL_FULL_LIBDIR}")
endif()
install(TARGETS veldor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY include/veldor DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT veldorTargets NAMESPACE veldor:: DESTINATION ${VELDOR_CMAKE_DIR})
configure_package_config_file(cmake/veldorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/veldorConfig.cmake INSTALL_DESTINATION ${VELDOR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/veldorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/veldorConfig.cmake ${PROJECT_BINARY_DIR}/veldorConfigVersion.cmake
        DESTINATION ${VELDOR_CMAKE_DIR})

# veldor.pc finds its prefix from its own place, so that `cmake --install --prefix` anywhere
# gives a working file. Its Libs carry the library folder as a run path too, so that a host
# linked with `pkg-config --libs veldor` loads the library without LD_LIBRARY_PATH.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(VELDOR_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(VELDOR_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(VELDOR_PC_LIBDIR "\${pcfiledir}/${up}/${CMAKE_INSTALL_LIBDIR}")
  set(VELDOR_PC_INCLUDEDIR "\${pcfiledir}/${up}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
if(UNIX)
  set(VELDOR_PC_RPATH " -Wl,-rpath,\${libdir}")
endif()
configure_file(cmake/veldor.pc.in ${PROJECT_BINARY_DIR}/veldor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/veldor.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
