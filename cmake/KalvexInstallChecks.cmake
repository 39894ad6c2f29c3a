# Checks `cmake --install` makes, included by the install script (cmake/KalvexProgramFiles.cmake).
#
# kalvex_check_program_folder(<folder>): stops the install, naming them, when the program folder holds files
# or folders that belong to another user than the one installing, or that group or others may write. The
# programs trust what lies beside them ("cssz.ini" names the program the pension record sheet's print
# starts); a file another user left there (in a folder an older layout gave to a group), or one they may
# write, would stay theirs to change after any reinstall. What they may have changed is for the installer to
# look at, so nothing is made read-only here. The program folder itself is taken back by the install.
function(kalvex_check_program_folder folder)
    if(NOT IS_DIRECTORY "${folder}")
        return()
    endif()
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR uid STREQUAL "")
        message(FATAL_ERROR "Cannot tell the installing user (id -u failed)")
    endif()
    # find does not follow links: a link is judged by its own owner, who chose where it points.
    execute_process(COMMAND find "${folder}" ! -uid "${uid}" -printf "  %p (owner %u)\\n"
        OUTPUT_VARIABLE others ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Cannot look through the program folder ${folder}: ${error}")
    endif()
    # A link's own mode means nothing: it is judged by its owner above.
    execute_process(COMMAND find "${folder}" -mindepth 1 ! -type l -perm /022 -printf "  %p (mode 0%m)\\n"
        OUTPUT_VARIABLE writable ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Cannot look through the program folder ${folder}: ${error}")
    endif()
    set(found "")
    if(NOT others STREQUAL "")
        string(APPEND found "The program folder ${folder} holds files of another user than the one installing:\n"
            "${others}")
    endif()
    if(NOT writable STREQUAL "")
        string(APPEND found "The program folder ${folder} holds files or folders that group or others may "
            "write:\n${writable}")
    endif()
    if(NOT found STREQUAL "")
        message(FATAL_ERROR "${found}"
            "The programs trust what lies in their folder (cssz.ini names a program they start), so the install "
            "does not finish over them. Look at what they hold, then remove them, give them to the installing "
            "user (chown) or let only their owner write them (chmod go-w), and install again; see README.md, "
            "\"Build and install\".")
    endif()
endfunction()

# kalvex_is_user_install(<result>): whether the prefix lies in the installing user's home (an install for
# that clerk alone) rather than elsewhere (a system-wide install, such as one made as root).
function(kalvex_is_user_install result)
    string(REGEX REPLACE "/+$" "" home "$ENV{HOME}")
    set(inside FALSE)
    if(IS_ABSOLUTE "${home}")
        cmake_path(IS_PREFIX home "${CMAKE_INSTALL_PREFIX}" NORMALIZE inside)
    endif()
    set(${result} ${inside} PARENT_SCOPE)
endfunction()
