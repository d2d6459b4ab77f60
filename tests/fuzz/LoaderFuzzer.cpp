// libFuzzer target: any pair of save files, in either variant, through the loader and the number
// conversions (LoaderProperties.h says what must hold).
#include <cstdio>
#include <cstdlib>

#include "LoaderProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure =
        qingwu::fuzz::checkLoaderProperties(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "loader property broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
