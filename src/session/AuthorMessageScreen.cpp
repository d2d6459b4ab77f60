#include "session/AuthorMessageScreen.h"

#include <array>
#include <string_view>

#include "session/Session.h"

namespace qingwu {

namespace {

struct Track {
    std::string_view sound;
    std::string_view title;
};

// The music cycle, in the order "更换音乐" steps through it.
constexpr std::array<Track, 4> kTracks{{
    {"sound/jieju.mp3", "直到世界的尽头"},
    {"sound/zt.wma", "蓝莲花"},
    {"sound/xy.wma", "越长大越孤单"},
    {"sound/jemapel.mp3", "心愿"},
}};

}  // namespace

AuthorMessageScreen::AuthorMessageScreen() : Screen("zhuce", Variant::Male, "作者留言", true) {
    addButton("更换音乐", [this](Session& s) { changeMusic(s); });
}

void AuthorMessageScreen::openFor(Session& session) {
    if (session.find("zhuce")) return;
    auto& screen = session.openScreen<AuthorMessageScreen>();
    screen.play(session, 0);
}

void AuthorMessageScreen::play(Session& session, std::size_t track) {
    track_ = track;
    session.playSound(id(), std::string(kTracks[track_].sound));
    session.showText(*this, std::string(kTracks[track_].title));
}

void AuthorMessageScreen::changeMusic(Session& session) { play(session, (track_ + 1) % kTracks.size()); }

}  // namespace qingwu
