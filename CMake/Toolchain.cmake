# Compiler, linker and warning settings shared by every target.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
# A change inside a library does not relink everything that uses it.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths and the two relaxations let checkouts share one cache, precompiled header included.
    # Without the inode cache that header would be hashed again for every source file.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

add_compile_options(-fPIC -pipe -fno-semantic-interposition -fvisibility-inlines-hidden)
add_compile_options(-Wall -Wextra -Werror -Wnon-virtual-dtor -Wno-missing-field-initializers)
# g++ 12 reports these inside the standard library's own code once it is inlined.
add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                    -Wno-stringop-overread)
add_compile_definitions(QT_NO_KEYWORDS QT_NO_DEBUG)
add_link_options(-fuse-ld=mold LINKER:--as-needed)

if(QUILLAX_SANITIZE STREQUAL "address")
    set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(QUILLAX_SANITIZE STREQUAL "thread")
    set(sanitize -fsanitize=thread)
    add_compile_options(-Wno-tsan)
elseif(QUILLAX_SANITIZE)
    message(FATAL_ERROR "QUILLAX_SANITIZE must be address or thread")
endif()
if(sanitize)
    add_compile_options(${sanitize} -fno-omit-frame-pointer)
    add_link_options(${sanitize})
else()
    add_link_options(LINKER:--no-undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
