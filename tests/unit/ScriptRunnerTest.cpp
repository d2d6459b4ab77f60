// The script language is shared by the driver and the screenshot tool: what the runner hands its
// target, and the commands a target adds.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/ScriptRunner.h"

#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Plays on a bare session and records what the runner hands it.
class RecordingTarget final : public ScriptTarget {
public:
    Session& session() override { return *session_; }
    void restart(RandomSource& random) override {
        ++restarts;
        session_ = std::make_unique<Session>(shippedTables(), random, home_.path());
    }
    void played(const Report& report, std::string_view acting) override {
        reports.push_back(report);
        actors.emplace_back(acting);
    }
    void changed() override { ++changes; }
    std::optional<std::string> runOwnCommand(std::string_view command, std::string_view arguments) override {
        if (command != "mark") return std::nullopt;
        marks.emplace_back(arguments);
        return arguments == "bad" ? "a bad mark" : "";
    }

    int restarts = 0;
    int changes = 0;
    std::vector<Report> reports;
    std::vector<std::string> actors;  // the screen each action was on
    std::vector<std::string> marks;

private:
    test::TempFolder home_{"qingwu-script"};
    std::unique_ptr<Session> session_;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    std::ostringstream out_;
    RecordingTarget target_;
    ScriptRunner runner_{target_, 0, out_};
};

TEST_F(ScriptRunnerTest, HandsEveryActionToItsTargetAfterPrintingIt) {
    ASSERT_TRUE(runner_.runLine("new male"));
    // start and the six presses of the new-game chain, each its own action.
    EXPECT_EQ(target_.restarts, 2);  // the runner's first session, then the one new starts
    ASSERT_EQ(target_.reports.size(), 7u);
    EXPECT_EQ(target_.reports.front().front(), (Seen{SeenKind::Open, "start", {}}));
    EXPECT_EQ(target_.actors, (std::vector<std::string>{"", "start", "Form1", "Form1", "Form2", "Form3", "nandu"}));
    EXPECT_NE(runner_.session().windows().find("Form4"), nullptr);

    // What was handed over is exactly what was printed.
    std::string printed;
    for (const Report& report : target_.reports)
        for (const Seen& seen : report)
            if (const std::string line = formatSeen(seen); !line.empty()) printed += line + '\n';
    EXPECT_EQ(out_.str(), printed);

    target_.reports.clear();
    target_.actors.clear();
    out_.str({});
    EXPECT_TRUE(runner_.runLine("click Form4 出门旅游度假"));
    ASSERT_EQ(target_.reports.size(), 1u);
    EXPECT_EQ(target_.actors.back(), "Form4");
    EXPECT_NE(out_.str().find("open Form17\n"), std::string::npos);
    EXPECT_FALSE(runner_.runLine("click Form4 出门旅游度假"));  // the popup blocks the main screen
    ASSERT_EQ(target_.reports.size(), 2u);
    EXPECT_EQ(target_.reports.back().back().kind, SeenKind::Error);
}

TEST_F(ScriptRunnerTest, TellsItsTargetOfChangesMadeWithoutAnAction) {
    ASSERT_TRUE(runner_.runLine("new female"));
    const std::size_t actions = target_.reports.size();
    EXPECT_TRUE(runner_.runLine("set money  1"));
    EXPECT_TRUE(runner_.runLine("set workDays 12"));
    EXPECT_FALSE(runner_.runLine("set planLocked maybe"));
    EXPECT_EQ(target_.changes, 3);
    EXPECT_EQ(runner_.session().game()->money, " 1");
    EXPECT_EQ(runner_.session().game()->workDays, 12);
    EXPECT_EQ(target_.reports.size(), actions);  // no action, nothing played
}

TEST_F(ScriptRunnerTest, RunsTheTargetsOwnCommandsAndPrintsTheirRefusals) {
    EXPECT_TRUE(runner_.runLine("mark before the start"));  // the target decides when it takes them
    ASSERT_TRUE(runner_.runLine("start"));
    out_.str({});
    EXPECT_TRUE(runner_.runLine("mark one two"));
    EXPECT_FALSE(runner_.runLine("mark bad"));
    // The share card needs the game's views: a target without a command of that name refuses it.
    EXPECT_FALSE(runner_.runLine("sharecard /tmp/card.png"));
    EXPECT_EQ(target_.marks, (std::vector<std::string>{"before the start", "one two", "bad"}));
    EXPECT_EQ(out_.str(), "error a bad mark\nerror sharecard needs the game's views: play the script with qingwu-shots\n");
}

TEST_F(ScriptRunnerTest, StartsAFreshProgramRunAfterExitKeepingTheRandomQueue) {
    ASSERT_TRUE(runner_.runLine("new male"));
    ASSERT_TRUE(runner_.runLine("random 0.5 0.25"));
    ASSERT_TRUE(runner_.runLine("close Form4"));
    EXPECT_FALSE(runner_.session().programRunning());
    EXPECT_FALSE(runner_.runLine("click Form4 出门旅游度假"));
    const int restarts = target_.restarts;
    ASSERT_TRUE(runner_.runLine("start"));
    EXPECT_EQ(target_.restarts, restarts + 1);
    EXPECT_NE(runner_.session().windows().find("start"), nullptr);
    EXPECT_EQ(runner_.session().random().randomUnit(), 0.5f);
}

TEST_F(ScriptRunnerTest, RefusesWaitsLongerThanADay) {
    ASSERT_TRUE(runner_.runLine("new male"));
    const double before = runner_.session().clock().now();
    out_.str({});
    EXPECT_FALSE(runner_.runLine("wait 86401"));
    EXPECT_EQ(out_.str(), "error wait takes at most 86400 seconds\n");
    EXPECT_EQ(runner_.session().clock().now(), before);
    EXPECT_TRUE(runner_.runLine("wait 86400"));
    EXPECT_EQ(runner_.session().clock().now(), before + 86400);
}

}  // namespace
