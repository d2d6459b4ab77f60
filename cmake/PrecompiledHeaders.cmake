# Precompiled headers: the standard library, toml++, Google Test and the Qt widgets that most
# sources include are parsed once per group of targets instead of once per source.
#
# GCC takes a precompiled header only where it was made with the same code model (-fPIC for the
# libraries, -fPIE for the programs) and where every macro defined on the command line that made it
# is defined the same way; CMake adds -Winvalid-pch, so a header that does not fit fails the build
# under QINGWU_WERROR instead of silently costing the time it should save. Hence one header per
# kind of target:
#   qingwu_content  the libraries of the engine above core (toml++'s macros come with the content
#                   layer), shared with REUSE_FROM
#   qingwu_unit_tests  the engine's tests
#   qingwu_media    the Qt libraries (no toml++: the services and media do not have its macros),
#                   shared with the services and the views
# The test programs of the views each define their own folders and Qt modules, so none can share.

# What most sources of the engine include.
set(QINGWU_PCH_STANDARD
    <algorithm> <array> <cstddef> <cstdint> <functional> <map> <memory> <optional> <set>
    <span> <string> <string_view> <utility> <vector>)
# Toml++ for the readers of the content and the tests that read content themselves.
set(QINGWU_PCH_TOML <toml++/toml.h>)
# The widgets and layouts that most views and their tests include.
set(QINGWU_PCH_QT
    <QApplication> <QDir> <QFile> <QFileInfo> <QFrame> <QGridLayout> <QHBoxLayout> <QLabel>
    <QObject> <QPainter> <QPixmap> <QPointer> <QPushButton> <QRegularExpression> <QString>
    <QTextBrowser> <QTimer> <QVBoxLayout> <QWidget>)
set(QINGWU_PCH_GTEST <gtest/gtest.h>)

# Under ccache, a source compiled with a precompiled header is cached only when ccache is told
# that the header's macros and time macros may be trusted; gcc then also hands ccache the
# header's name in its preprocessed output. Without this every compile would miss the cache.
function(qingwu_ccache_with_pch)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "CCACHE_SLOPPINESS")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                                    ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-fpch-preprocess)
    endif()
  endif()
endfunction()
