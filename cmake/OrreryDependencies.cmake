# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(OpenSSL REQUIRED)
# libstdc++ runs the parallel standard algorithms on TBB.
find_package(TBB REQUIRED)
pkg_check_modules(CLIPPER REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng16 libjpeg libwebp libwebpdemux libgif)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
# Real transforms of single-precision samples.
pkg_check_modules(KISSFFT REQUIRED IMPORTED_TARGET kissfft-float)

# V8 from Debian's libnode, unpacked into .deps/libnode by scripts/setup.
set(ORRERY_LIBNODE_DIR ${CMAKE_SOURCE_DIR}/.deps/libnode/usr)
if(EXISTS ${ORRERY_LIBNODE_DIR}/lib/x86_64-linux-gnu/libnode.so.108)
    add_library(orrery_v8 SHARED IMPORTED GLOBAL)
    set_target_properties(orrery_v8 PROPERTIES
        IMPORTED_LOCATION ${ORRERY_LIBNODE_DIR}/lib/x86_64-linux-gnu/libnode.so.108
        IMPORTED_NO_SONAME OFF
        INTERFACE_INCLUDE_DIRECTORIES ${ORRERY_LIBNODE_DIR}/include/node)
endif()

# Render output: FFmpeg for movies and footage, zlib under tinyexr.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
find_package(ZLIB REQUIRED)
# GPU surfaces: a hidden GLFW window's OpenGL context.
find_package(OpenGL REQUIRED)
# Sources that talk to V8: libnode is built without RTTI, so the sanitizer's dynamic-type checks
# cannot read its objects' type information.
function(orrery_v8_sources folder)
    if(ORRERY_SANITIZE OR ORRERY_FUZZ)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
    endif()
endfunction()

# The application layers: Qt 6.4 from Debian (no API newer than 6.4).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
