# Removes an install: every file and link its manifest lists, then each folder that this left empty, up to
# (not including) the install prefix. A folder still holding something stays as it is: the program folder
# keeps the files the programs wrote there (hand-off records, saved filings), which are the clerks' data.
#   cmake -DKALVEX_MANIFEST=<build>/install_manifest.txt -DKALVEX_PROGRAM_DIR=libexec/kalvex26 \
#         -P cmake/KalvexUninstall.cmake
if(NOT EXISTS "${KALVEX_MANIFEST}")
    message(FATAL_ERROR "No install manifest ${KALVEX_MANIFEST}: nothing was installed from this build folder")
endif()
file(STRINGS "${KALVEX_MANIFEST}" files)

# The prefix is what precedes the program folder in the path of an installed program (compared as plain
# text: a path may hold characters that mean something in a regular expression).
set(prefix "")
set(program_tail "/${KALVEX_PROGRAM_DIR}/Kalvex26")
string(LENGTH "${program_tail}" tail_length)
foreach(file IN LISTS files)
    string(LENGTH "${file}" length)
    math(EXPR head_length "${length} - ${tail_length}")
    if(head_length GREATER 0)
        string(SUBSTRING "${file}" ${head_length} -1 tail)
        if(tail STREQUAL program_tail)
            string(SUBSTRING "${file}" 0 ${head_length} prefix)
        endif()
    endif()
endforeach()
string(LENGTH "${prefix}/" inside_length)

set(folders "")
foreach(file IN LISTS files)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)

# rmdir removes a folder only when it is empty; the walk up stops at the first that is not, or at the prefix.
foreach(folder IN LISTS folders)
    while(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
        string(LENGTH "${folder}" length)
        string(SUBSTRING "${folder}" 0 ${inside_length} head)
        if(prefix STREQUAL "" OR NOT head STREQUAL "${prefix}/" OR NOT length GREATER inside_length)
            break()
        endif()
        execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
        if(kept)
            break()
        endif()
        message(STATUS "Removing the empty folder ${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
