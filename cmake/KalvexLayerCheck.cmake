# kalvex_layer_check(<layer folder>...): a test that checks the layer rule over the sources (CheckLayers.cmake).
# Call it once every layer is defined: the Qt-bound files are read off the targets, whose names say which part
# is which (<layer>_core without Qt; every other library or program of a layer folder is Qt-bound).
function(kalvex_layer_check)
    set(qt_bound "")
    foreach(layer IN LISTS ARGN)
        get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${layer} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(target MATCHES "_core$" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
                continue()
            endif()
            get_target_property(sources ${target} SOURCES)
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR}/${layer})
                cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
                # A unit is its .h and .cpp together.
                cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
                cmake_path(REPLACE_EXTENSION source LAST_ONLY .cpp OUTPUT_VARIABLE body)
                list(APPEND qt_bound ${header} ${body})
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES qt_bound)
    list(SORT qt_bound)

    set(manifest ${CMAKE_BINARY_DIR}/KalvexLayers.cmake)
    file(CONFIGURE OUTPUT ${manifest} CONTENT "set(KALVEX_LAYERS \"@ARGN@\")\nset(KALVEX_QT_BOUND \"@qt_bound@\")\n"
        @ONLY)
    add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DKALVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DKALVEX_LAYER_MANIFEST=${manifest} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()
