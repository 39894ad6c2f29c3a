# kalvex_split_layer(<core> <qt> QT_UNITS <unit>... [QT_GLOB <pattern>...] CORE_LIBS <lib>... QT_LIBS <lib>...)
# A layer folder as two libraries: <core> holds every *.cpp of the folder but the named Qt-bound units and
# builds and tests without Qt; <qt> holds those units (unit.cpp and unit.h, with AUTOMOC) on top of <core>.
# Sources are found in the folder's subfolders too (a form family keeps one folder per document); a Qt
# unit is named by its path under the folder ("DPH/USpravaFormDPH25"), or QT_GLOB names every unit whose
# file name matches, in any subfolder ("USprava*").
# The names follow one pattern in every layer: <layer>_core without Qt, <layer> with it.
function(kalvex_split_layer core qt)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "QT_UNITS;QT_GLOB;CORE_LIBS;QT_LIBS")
    if(NOT core STREQUAL "${qt}_core")
        message(FATAL_ERROR "kalvex_split_layer: name the parts ${qt}_core and ${qt}, not ${core} and ${qt}")
    endif()
    set(qt_sources "")
    foreach(unit IN LISTS ARG_QT_UNITS)
        list(APPEND qt_sources ${CMAKE_CURRENT_SOURCE_DIR}/${unit}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${unit}.h)
    endforeach()
    # A unit named by pattern (every form manager "USprava*") joins the Qt part without an edit here.
    foreach(pattern IN LISTS ARG_QT_GLOB)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern}.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/${pattern}.h)
        list(APPEND qt_sources ${found})
    endforeach()
    file(GLOB_RECURSE core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(REMOVE_ITEM core_sources ${qt_sources})

    add_library(${core} STATIC ${core_sources})
    target_link_libraries(${core} PUBLIC ${ARG_CORE_LIBS})

    add_library(${qt} STATIC ${qt_sources})
    set_target_properties(${qt} PROPERTIES AUTOMOC ON)
    target_link_libraries(${qt} PUBLIC ${core} ${ARG_QT_LIBS} Qt6::Widgets)
endfunction()
