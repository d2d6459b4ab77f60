#pragma once
// Playing as an ordinary user, as a player would, when the tests run as root (whom no permission
// stops): the tree is handed to that user and the play runs in a child process that drops to it.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qingwu::test {

// The ordinary user the game runs as when the tests run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Hands a tree to the ordinary user, without following links.
inline void giveToNobody(const std::filesystem::path& root) {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::lchown(root.c_str(), kNobody, kNoGroup), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNoGroup), 0) << entry.path();
}

// Runs `play` as the ordinary user in a child process and returns the lines it wrote. A child
// that hangs is ended by its alarm, which fails the test instead of blocking it.
inline std::vector<std::string> playAsPlayer(const std::function<std::vector<std::string>()>& play,
                                             unsigned alarmSeconds = 20) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(alarmSeconds);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(3);
        std::string out;
        for (const std::string& line : play()) out += line + "\n";
        const bool written =
            ::write(pipeEnds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game did not finish: status " << status;
    std::vector<std::string> lines;
    for (std::size_t begin = 0, end; (end = text.find('\n', begin)) != std::string::npos;
         begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

}  // namespace qingwu::test
