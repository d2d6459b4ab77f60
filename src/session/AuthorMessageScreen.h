#pragma once
#include <cstddef>
#include <string_view>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `zhuce`: the author's message over its picture, with its own music and "更换音乐".
class AuthorMessageScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/liuyan.p";
    explicit AuthorMessageScreen(const ScreenTexts::AuthorMessage& texts);
    // Opens the message (or leaves an open one as it is); the first track starts.
    static void openFor(Session& session);

private:
    void play(Session& session, std::size_t track);
    void changeMusic(Session& session);

    std::size_t track_ = 0;
};

}  // namespace qingwu
