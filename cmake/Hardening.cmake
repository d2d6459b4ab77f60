# Debian's hardening, for every build of the game and its tools: position-independent
# executables, full RELRO with immediate binding, fortified C library calls and the strong stack
# protector. Set here rather than left to CPPFLAGS/CXXFLAGS/LDFLAGS, which CMake reads only at
# the first configure (and CPPFLAGS never), so that a package built from any preset has them.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# _FORTIFY_SOURCE checks nothing without optimisation (and glibc warns about it), so the
# unoptimised Debug build goes without; a compiler that defines it already is overruled.
set(qingwu_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${qingwu_optimised}:-U_FORTIFY_SOURCE>" "$<${qingwu_optimised}:-D_FORTIFY_SOURCE=2>")
unset(qingwu_optimised)
add_link_options(LINKER:-z,relro LINKER:-z,now)
