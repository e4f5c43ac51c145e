# The CMake package of the installed frame: find_package(QorFrame) gives QorFrame::QorFrame, the
# customisation module's QorFrame::QorAfrCustomize for those who link its services, and QorFrame::qorframe.
include(CMakePackageConfigHelpers)

install(TARGETS qorframe EXPORT QorFrameTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT QorFrameTargets NAMESPACE QorFrame:: DESTINATION ${QOR_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QorFrameConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/QorFrameConfig.cmake
                              INSTALL_DESTINATION ${QOR_INSTALL_CMAKEDIR}
                              PATH_VARS QOR_INSTALL_MODULEDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/QorFrameConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/QorFrameConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/QorFrameConfigVersion.cmake
        DESTINATION ${QOR_INSTALL_CMAKEDIR})
