# tarvel_copy_engine_data(<target>)
#
# After each build of the game's program <target>, copies the files that the engine itself reads (the user interface's
# font fonts/Delicious-Roman.otf, the screen fade's textures/fadescreen.png and the editor's UI/editor/editor.rml and
# editor.rcss) into the data folder beside the folder that holds the program, where the engine looks for its data. The
# game's own files in that folder stay as they are, and a game that wants files of its own under those names puts them
# there after this copy.
function(tarvel_copy_engine_data target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${TARVEL_DATA_DIR} $<TARGET_FILE_DIR:${target}>/../data
        COMMENT "Copying the engine's data files beside ${target}"
        VERBATIM
    )
endfunction()
