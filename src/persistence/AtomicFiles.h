#pragma once
// Replaces files as a group: each new content goes to a temporary file beside its target first,
// then the temporaries are renamed over the targets. When any step fails, every target keeps
// the content it had before.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qingwu {

class AtomicFiles {
public:
    // Adds a file and the bytes it is to hold.
    void add(std::filesystem::path target, std::string bytes) { files_.emplace_back(std::move(target), std::move(bytes)); }
    // Writes all files; false (and the targets unchanged) when any could not be written.
    bool commit();

private:
    std::vector<std::pair<std::filesystem::path, std::string>> files_;
};

}  // namespace qingwu
