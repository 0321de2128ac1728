# The kinds of target the tree is made of. Each takes all the sources below its folder, so a new file needs no
# edit here; a sub-folder with a CMakeLists.txt of its own is left to that file.

set(QUILLAX_BIN ${PROJECT_BINARY_DIR}/bin)

# Everything that goes into bin/.
add_custom_target(installation)

# Adds the folders that have a CMakeLists.txt, at any depth below the given ones.
function(quillax_add_folders)
    foreach(root IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/CMakeLists.txt)
        list(REMOVE_ITEM lists ${CMAKE_CURRENT_SOURCE_DIR}/./CMakeLists.txt ${CMAKE_CURRENT_LIST_FILE})
        foreach(file IN LISTS lists)
            cmake_path(GET file PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# The sources below the given folders, without those of nested targets.
function(quillax_sources result)
    set(all)
    foreach(root IN LISTS ARGN)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
        file(GLOB_RECURSE lists ${root}/CMakeLists.txt)
        list(REMOVE_ITEM lists ${root}/CMakeLists.txt)
        foreach(source IN LISTS sources)
            set(nested FALSE)
            foreach(file IN LISTS lists)
                cmake_path(GET file PARENT_PATH folder)
                cmake_path(IS_PREFIX folder ${source} nested)
                if(nested)
                    break()
                endif()
            endforeach()
            if(NOT nested)
                list(APPEND all ${source})
            endif()
        endforeach()
    endforeach()
    set(${result} ${all} PARENT_SCOPE)
endfunction()

# Links pkg-config modules. Their headers count as system headers, and their compiler flags are left out so that
# all targets can share a precompiled header.
function(quillax_use target scope)
    foreach(module IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "PC_${module}" prefix)
        pkg_check_modules(${prefix} REQUIRED QUIET ${module})
        target_include_directories(${target} SYSTEM ${scope} ${${prefix}_INCLUDE_DIRS})
        target_link_libraries(${target} ${scope} ${${prefix}_LINK_LIBRARIES})
    endforeach()
endfunction()

# A precompiled header that other targets reuse. It holds no header of ours, so it is never out of date.
function(quillax_precompiled name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;HEADERS")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/Empty.cpp)
    quillax_use(${name} PRIVATE Qt6Core ${arg_USES})
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <atomic> <chrono> <condition_variable> <deque> <functional> <map> <memory> <mutex>
        <optional> <set> <span> <thread> <unordered_map> <unordered_set> <variant> <vector>
        <QByteArray> <QHash> <QString> <QStringList> ${arg_HEADERS})
endfunction()

quillax_precompiled(PrecompiledCore)
quillax_precompiled(PrecompiledWidgets USES Qt6Widgets HEADERS
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QListWidget>
    <QPlainTextEdit> <QPushButton> <QRadioButton> <QTableWidget> <QWidget>)

# What all our targets have in common. Takes USES (pkg-config modules), LINKS (targets and libraries) and WIDGETS.
function(quillax_set_up target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "PRECOMPILED" "USES;LINKS")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Src)
    quillax_use(${target} PRIVATE Qt6Core ${arg_USES})
    target_link_libraries(${target} PRIVATE ${arg_LINKS} Threads::Threads)
    if(NOT target STREQUAL "Quillax.Core")
        target_link_libraries(${target} PRIVATE Quillax.Core)
    endif()
    if(arg_WIDGETS)
        quillax_use(${target} PRIVATE Qt6Widgets)
    endif()
    if(arg_PRECOMPILED)
        target_precompile_headers(${target} REUSE_FROM ${arg_PRECOMPILED})
    elseif(arg_WIDGETS)
        target_precompile_headers(${target} REUSE_FROM PrecompiledWidgets)
    else()
        target_precompile_headers(${target} REUSE_FROM PrecompiledCore)
    endif()
endfunction()

function(quillax_install target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${QUILLAX_BIN} RUNTIME_OUTPUT_DIRECTORY ${QUILLAX_BIN})
    add_dependencies(installation ${target})
endfunction()

# A shared library, bin/lib<name>.so. FOLDERS names source folders beside the current one.
function(quillax_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;LINKS")
    quillax_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} ${arg_FOLDERS})
    add_library(${name} SHARED ${sources})
    # Calls and class tables inside the library are bound when it is linked, which keeps start-up short; the objects
    # that headers may define in several libraries stay shared (see the list). mold binds the listed ones too, so the
    # libraries are linked by GNU ld. Their relative relocations are packed as a bitmap: the loader reads and applies
    # a few kilobytes instead of a megabyte a library (mold would pack them without the version that the C library
    # asks for).
    target_link_options(${name} PRIVATE -fuse-ld=bfd LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/CMake/Preemptible.list
                        LINKER:-z,pack-relative-relocs)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/CMake/Preemptible.list)
    quillax_set_up(${name} ${arg_UNPARSED_ARGUMENTS} USES ${arg_USES} LINKS ${arg_LINKS})
    quillax_install(${name})
endfunction()

# An action package, bin/<name>.bpl.
function(quillax_package name)
    quillax_library(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".bpl")
    set_property(GLOBAL APPEND PROPERTY QUILLAX_PACKAGES ${name})
endfunction()

# The widgets of a deliverable, bin/<owner>.Design.so, which only a studio host loads. The core's is the page kit.
function(quillax_design owner)
    quillax_library(${owner}.Design WIDGETS ${ARGN})
    target_link_libraries(${owner}.Design PRIVATE ${owner})
    if(NOT owner STREQUAL "Quillax.Core")
        target_link_libraries(${owner}.Design PRIVATE Quillax.Core.Design)
    endif()
    set_target_properties(${owner}.Design PROPERTIES PREFIX "")
endfunction()

# A back end on a heavy library, bin/<name>.Backend.so, which is loaded on first use.
function(quillax_backend name)
    quillax_library(${name}.Backend ${ARGN})
    set_target_properties(${name}.Backend PROPERTIES PREFIX "")
endfunction()

# A program, bin/<name>.
function(quillax_program name)
    quillax_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_executable(${name} ${sources})
    quillax_set_up(${name} ${ARGN})
    quillax_install(${name})
endfunction()
