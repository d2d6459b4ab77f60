#pragma once
// Reads the system's font configuration on a thread of its own. The first window's text needs it,
// and reading it (dozens of XML files and the font caches) is most of the work before the first
// paint; begun at the start of main, it is done while the window system connection is made.
#include <dlfcn.h>

#include <thread>

namespace qingwu {

class FontConfigWarmUp {
public:
    FontConfigWarmUp()
        : thread_([] {
              // Only the library the toolkit has already loaded: nothing new is brought in.
              void* library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
              if (!library) return;
              using Init = int (*)();
              if (auto init = reinterpret_cast<Init>(::dlsym(library, "FcInit"))) init();
              ::dlclose(library);
          }) {}
    ~FontConfigWarmUp() {
        if (thread_.joinable()) thread_.join();
    }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace qingwu
