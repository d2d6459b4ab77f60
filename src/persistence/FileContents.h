#pragma once
// A file as a reader found it: missing, refused or unreadable, too large, or its bytes.
#include <string>
#include <utility>

namespace qingwu {

struct FileContents {
    enum class State { Missing, Unreadable, TooLarge, Read };
    State state = State::Missing;
    std::string bytes;

    // No such file.
    static FileContents missing() { return {}; }
    // Something that cannot be read as a file of the game (a folder, a pipe, a link, no permission).
    static FileContents unreadable() { return {State::Unreadable, {}}; }
    // A file read whole.
    static FileContents read(std::string bytes) { return {State::Read, std::move(bytes)}; }
};

}  // namespace qingwu
