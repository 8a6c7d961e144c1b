cmake_minimum_required(VERSION 3.22)
# Fails when a source file includes a header of a layer above its own.
#
# Also fails when a file includes a header of a Qt module its layer does not name.
#
# SOURCE_DIR: the src folder; every folder in it is a layer, and main.cpp sits on top.
# RULES: "layer=own,allowed,...=Module,..." entries separated by ";": the layers whose
# headers the files of that layer may include, and the Qt modules (Core, Gui, Widgets, ...)
# whose headers they may include. A quoted include "x/Name.h" names layer x; an include
# <QtWidgets/QWidget> names its module, and so does <QWidget> where QT_INCLUDE_ROOT (the
# folder holding QtCore/, QtGui/, ...) is given and one of its module folders holds it.
if(NOT SOURCE_DIR OR NOT RULES)
    message(FATAL_ERROR "CheckLayerIncludes needs SOURCE_DIR and RULES")
endif()

set(known_layers)
foreach(rule ${RULES})
    string(REGEX MATCH "^([^=]+)=([^=]*)=(.*)$" _ "${rule}")
    set(layer "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" allowed_${layer} "${CMAKE_MATCH_2}")
    string(REPLACE "," ";" modules_${layer} "${CMAKE_MATCH_3}")
    list(APPEND known_layers ${layer})
endforeach()

set(qt_modules)
if(QT_INCLUDE_ROOT)
    file(GLOB qt_module_dirs LIST_DIRECTORIES true RELATIVE ${QT_INCLUDE_ROOT}
        ${QT_INCLUDE_ROOT}/Qt*)
    foreach(dir ${qt_module_dirs})
        if(IS_DIRECTORY ${QT_INCLUDE_ROOT}/${dir})
            list(APPEND qt_modules ${dir})
        endif()
    endforeach()
endif()

# The Qt module (Core, Widgets, ...) whose header <header> is, or "" for none.
function(qt_module_of header out)
    set(module "")
    if(header MATCHES "^Qt([A-Za-z]+)/")
        set(module "${CMAKE_MATCH_1}")
    elseif(header MATCHES "^Q[A-Za-z]*$")
        foreach(dir ${qt_modules})
            if(EXISTS ${QT_INCLUDE_ROOT}/${dir}/${header})
                string(REGEX REPLACE "^Qt" "" module "${dir}")
                break()
            endif()
        endforeach()
    endif()
    set(${out} "${module}" PARENT_SCOPE)
endfunction()

set(violations)
file(GLOB layer_dirs LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(dir ${layer_dirs})
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${dir})
        continue()
    endif()
    if(NOT dir IN_LIST known_layers)
        list(APPEND violations "src/${dir}/ is no known layer: add it to the layer list")
        continue()
    endif()
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line ${includes})
            string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" target "${line}")
            if(NOT target MATCHES "/")
                continue() # a header beside the file itself
            endif()
            string(REGEX REPLACE "/.*$" "" target_layer "${target}")
            if(NOT target_layer IN_LIST allowed_${dir})
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                list(APPEND violations "src/${shown} (layer ${dir}) includes ${target}")
            endif()
        endforeach()
        file(STRINGS ${file} system_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
        foreach(line ${system_includes})
            string(REGEX REPLACE "^[^<]*<([^>]+)>.*$" "\\1" header "${line}")
            qt_module_of("${header}" module)
            if(NOT module STREQUAL "" AND NOT module IN_LIST modules_${dir})
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                list(APPEND violations
                    "src/${shown} (layer ${dir}) includes <${header}> of Qt ${module}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes that run against the layers:\n  ${text}")
endif()
message(STATUS "Every include follows the layers")
