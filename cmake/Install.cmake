# `cmake --install` puts both engine libraries, the user-interface library and their headers under the prefix, with a
# package file through which a game finds them: find_package(Tarvel) gives Tarvel::Runtime and Tarvel::Editor.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TARVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarvel)

set_target_properties(TarvelRocket PROPERTIES EXPORT_NAME Rocket)
# The engine libraries find the user-interface library beside themselves.
set_target_properties(Tarvel_r Tarvel_Editor_r PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS Tarvel_r Tarvel_Editor_r TarvelRocket
    EXPORT TarvelTargets
    FILE_SET HEADERS
)
install(EXPORT TarvelTargets NAMESPACE Tarvel:: DESTINATION ${TARVEL_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/TarvelConfig.cmake.in ${PROJECT_BINARY_DIR}/TarvelConfig.cmake
    INSTALL_DESTINATION ${TARVEL_INSTALL_CMAKEDIR}
)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarvelConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TarvelConfig.cmake ${PROJECT_BINARY_DIR}/TarvelConfigVersion.cmake
    DESTINATION ${TARVEL_INSTALL_CMAKEDIR}
)
