# `cmake --install` puts both engine libraries, the user-interface library and their headers under the prefix, with a
# package file through which a game finds them: find_package(Tarvel) gives Tarvel::Runtime and Tarvel::Editor, and
# tarvel_copy_engine_data for the engine's own data files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TARVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarvel)
set(TARVEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/Tarvel/data)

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
    PATH_VARS TARVEL_INSTALL_DATADIR
)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarvelConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TarvelConfig.cmake ${PROJECT_BINARY_DIR}/TarvelConfigVersion.cmake
    DESTINATION ${TARVEL_INSTALL_CMAKEDIR}
)

# The files that the engine itself reads from a game's data folder: the user interface's font, the screen fade's
# texture and the editor's document. A game copies them into its own data folder with tarvel_copy_engine_data.
# The font may be a link, which would be installed as one.
file(REAL_PATH ${TARVEL_FONT} font_file)
install(FILES ${font_file} DESTINATION ${TARVEL_INSTALL_DATADIR}/fonts RENAME Delicious-Roman.otf)
install(FILES sample/data/textures/fadescreen.png DESTINATION ${TARVEL_INSTALL_DATADIR}/textures)
install(FILES sample/data/UI/editor/editor.rml sample/data/UI/editor/editor.rcss
    DESTINATION ${TARVEL_INSTALL_DATADIR}/UI/editor
)
install(FILES cmake/TarvelData.cmake DESTINATION ${TARVEL_INSTALL_CMAKEDIR})
