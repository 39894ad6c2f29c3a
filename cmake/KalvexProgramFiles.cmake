# The files the programs look up by bare name in their own folder (the folder of the executable): the
# authorities' schemas of schemas/ and the report templates of templates/. One list each, used by the build (a
# copy beside the built programs), by `cmake --install` and by the tests.
include(GNUInstallDirs)

set(KALVEX_SCHEMA_DIR ${CMAKE_SOURCE_DIR}/schemas)
file(GLOB KALVEX_SCHEMAS CONFIGURE_DEPENDS ${KALVEX_SCHEMA_DIR}/*.xsd)
file(GLOB KALVEX_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/templates/*.fr3)

# The installed programs live in a folder of their own with their schemas and templates beside them; bin/
# holds links to them.
set(KALVEX_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kalvex26 CACHE STRING
    "Program folder of the installed programs, relative to the install prefix")

# kalvex_copy_beside(<target> <file>...): keeps a copy of each file in the folder of <target>'s executable.
function(kalvex_copy_beside target)
    set(copies "")
    foreach(file IN LISTS ARGN)
        get_filename_component(name ${file} NAME)
        set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${copy}
            DEPENDS ${file}
            COMMENT "${name} beside the programs")
        list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${target}_files ALL DEPENDS ${copies})
    add_dependencies(${target} ${target}_files)
endfunction()

# kalvex_install_programs(PROGRAMS <target>... DESKTOP <target>...): installs the programs into the program
# folder with their schemas and templates and a link to each in bin/; those named after DESKTOP get the desktop
# entry apps/<target>.desktop.in.
function(kalvex_install_programs)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "PROGRAMS;DESKTOP")
    install(TARGETS ${ARG_PROGRAMS} RUNTIME DESTINATION ${KALVEX_INSTALL_PROGRAM_DIR})
    install(FILES ${KALVEX_SCHEMAS} ${KALVEX_TEMPLATES} DESTINATION ${KALVEX_INSTALL_PROGRAM_DIR})

    # Relative links, so that the installed tree may move (DESTDIR, a copied prefix).
    file(RELATIVE_PATH to_programs /${CMAKE_INSTALL_BINDIR} /${KALVEX_INSTALL_PROGRAM_DIR})
    set(link_dir ${CMAKE_CURRENT_BINARY_DIR}/bin-links)
    file(MAKE_DIRECTORY ${link_dir})
    foreach(program IN LISTS ARG_PROGRAMS)
        file(CREATE_LINK ${to_programs}/${program} ${link_dir}/${program} SYMBOLIC)
        install(PROGRAMS ${link_dir}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
    endforeach()

    # An entry names the installed link with the prefix in force at install time (`--prefix` may change it).
    foreach(program IN LISTS ARG_DESKTOP)
        set(entry ${CMAKE_CURRENT_BINARY_DIR}/desktop/${program}.desktop)
        install(CODE "
            set(KALVEX_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
            configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/${program}.desktop.in\" \"${entry}\" @ONLY)
            file(INSTALL \"${entry}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
    endforeach()
endfunction()
