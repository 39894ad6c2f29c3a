# The files the programs look up by bare name in their own folder (the folder of the executable): the
# authorities' schemas of schemas/ and the report templates of templates/. One list each, used by the build (a
# copy beside the built programs), by `cmake --install` and by the tests.
include(GNUInstallDirs)

set(KALVEX_SCHEMA_DIR ${CMAKE_SOURCE_DIR}/schemas)
file(GLOB KALVEX_SCHEMAS CONFIGURE_DEPENDS ${KALVEX_SCHEMA_DIR}/*.xsd)
file(GLOB KALVEX_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/templates/*.fr3)
# The health insurers' premium statements share one layout (the insurer's code and name are in its heading);
# the program looks it up as HlasZP<code>.fr3, so it is made once per insurer code.
set(KALVEX_KODY_POJISTOVEN 111 201 205 207 209 211 213)
foreach(kod IN LISTS KALVEX_KODY_POJISTOVEN)
    configure_file(${CMAKE_SOURCE_DIR}/templates/HlasZP/HlasZP.fr3 ${CMAKE_BINARY_DIR}/templates/HlasZP${kod}.fr3
        COPYONLY)
    list(APPEND KALVEX_TEMPLATES ${CMAKE_BINARY_DIR}/templates/HlasZP${kod}.fr3)
endforeach()

# The installed programs live in a folder of their own with their schemas and templates beside them; bin/
# holds links to them.
set(KALVEX_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kalvex26 CACHE STRING
    "Program folder of the installed programs, relative to the install prefix")
# Whoever installs is the only one who may change what the clerks run and send: every folder the install makes
# is 0755 whatever the installing user's umask (files are 0644, programs 0755), and the programs write nothing
# into their program folder (each clerk's files go to the clerk's own folders).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
# An older layout gave the program folder to the clerks' group, writable by it; the variable is still accepted
# so that existing install scripts run, and only said to have no effect.
set(KALVEX_INSTALL_GROUP "" CACHE STRING "No longer used: the program folder is never writable by a group")
if(KALVEX_INSTALL_GROUP)
    message(WARNING "KALVEX_INSTALL_GROUP=${KALVEX_INSTALL_GROUP} has no effect: the program folder is written "
        "only by whoever installs it (see README.md, \"A machine several clerks share\")")
endif()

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
    # Before anything is installed: a program folder holding another user's files, or files and folders that
    # group or others may write, is not installed over.
    install(CODE "
        include(\"${CMAKE_SOURCE_DIR}/cmake/KalvexInstallChecks.cmake\")
        kalvex_check_program_folder(\"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KALVEX_INSTALL_PROGRAM_DIR}\")")
    install(TARGETS ${ARG_PROGRAMS} RUNTIME DESTINATION ${KALVEX_INSTALL_PROGRAM_DIR})
    install(FILES ${KALVEX_SCHEMAS} ${KALVEX_TEMPLATES} DESTINATION ${KALVEX_INSTALL_PROGRAM_DIR})
    # A program folder that an older install gave to a group (2775) is taken back: only its owner writes it.
    install(CODE "
        if(KALVEX_INSTALL_GROUP)
            message(WARNING \"KALVEX_INSTALL_GROUP has no effect: the program folder is written only by whoever installs it\")
        endif()
        file(CHMOD \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KALVEX_INSTALL_PROGRAM_DIR}\"
            PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)")

    # Relative links, so that the installed tree may move (DESTDIR, a copied prefix).
    file(RELATIVE_PATH to_programs /${CMAKE_INSTALL_BINDIR} /${KALVEX_INSTALL_PROGRAM_DIR})
    set(link_dir ${CMAKE_CURRENT_BINARY_DIR}/bin-links)
    file(MAKE_DIRECTORY ${link_dir})
    foreach(program IN LISTS ARG_PROGRAMS)
        file(CREATE_LINK ${to_programs}/${program} ${link_dir}/${program} SYMBOLIC)
        install(PROGRAMS ${link_dir}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
    endforeach()

    # An entry names the installed link and its icon with the prefix in force at install time (`--prefix` may
    # change it); the icon by its full path, so that no icon theme cache needs refreshing. The importers write
    # into their program folder, which only whoever installed may write: only an install in the installing
    # user's home gets their menu entries; a system-wide one would offer every clerk an import that cannot
    # end, and takes away the entries an earlier install left.
    set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(program IN LISTS ARG_DESKTOP)
        string(TOLOWER ${program} icon)
        set(entry ${CMAKE_CURRENT_BINARY_DIR}/desktop/${program}.desktop)
        install(CODE "
            include(\"${CMAKE_SOURCE_DIR}/cmake/KalvexInstallChecks.cmake\")
            kalvex_is_user_install(kalvex_user_install)
            set(KALVEX_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
            set(KALVEX_ICON \"\${CMAKE_INSTALL_PREFIX}/${icon_dir}/kalvex26-${icon}.svg\")
            # file(INSTALL) puts DESTDIR in front of its destination itself.
            set(kalvex_menu \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
            if(kalvex_user_install)
                file(INSTALL \"${CMAKE_CURRENT_SOURCE_DIR}/${program}.svg\"
                    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${icon_dir}\" RENAME kalvex26-${icon}.svg)
                configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/${program}.desktop.in\" \"${entry}\" @ONLY)
                file(INSTALL \"${entry}\" DESTINATION \"\${kalvex_menu}\")
            else()
                message(STATUS \"No menu entry for ${program}: a system-wide install (the prefix is not in \$ENV{HOME}), \"
                    \"whose program folder the clerks cannot write; a clerk who imports installs for themselves \"
                    \"(README.md, Build and install)\")
                file(REMOVE \"\$ENV{DESTDIR}\${kalvex_menu}/${program}.desktop\"
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${icon_dir}/kalvex26-${icon}.svg\")
            endif()")
    endforeach()

    # Uninstall: the files the last install listed in install_manifest.txt, then the folders that left empty.
    add_custom_target(uninstall
        COMMAND ${CMAKE_COMMAND} -DKALVEX_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
            -DKALVEX_PROGRAM_DIR=${KALVEX_INSTALL_PROGRAM_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/KalvexUninstall.cmake
        COMMENT "Removing the installed files"
        VERBATIM)
endfunction()
