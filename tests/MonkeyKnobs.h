#pragma once
// The knobs of the monkey tests, read from the environment; each one unset keeps the test's own
// default, so that a plain test run stays as it is and a soak run can go on for long:
//   QINGWU_MONKEY_SEED     the first seed
//   QINGWU_MONKEY_SEEDS    how many seeds are played, one after the other
//   QINGWU_MONKEY_STEPS    actions per seed
//   QINGWU_MONKEY_VARIANT  male, female or any: the gender the monkey may choose
//   QINGWU_MONKEY_SECONDS  instead of a number of seeds, seed after seed until the time is up
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace qingwu::test {

// The longest run of actions in a row during which the main screen may stay disabled: every
// screen that holds it up (an event, a popup, a story, a venue) can be left within a few dozen
// actions, so a longer run means the game can no longer be played.
inline constexpr int kLongestBlockedRun = 300;

struct MonkeyKnobs {
    std::uint64_t firstSeed = 1;
    std::uint64_t seeds = 1;
    int steps = 1000;
    std::string variant = "any";
    double seconds = 0;

    // The defaults, overridden by whatever the environment sets.
    static MonkeyKnobs fromEnvironment(MonkeyKnobs knobs) {
        const auto number = [](const char* name, auto& value) {
            if (const char* text = std::getenv(name); text && *text) value = static_cast<std::remove_reference_t<decltype(value)>>(std::stod(text));
        };
        number("QINGWU_MONKEY_SEED", knobs.firstSeed);
        number("QINGWU_MONKEY_SEEDS", knobs.seeds);
        number("QINGWU_MONKEY_STEPS", knobs.steps);
        number("QINGWU_MONKEY_SECONDS", knobs.seconds);
        if (const char* variant = std::getenv("QINGWU_MONKEY_VARIANT"); variant && *variant) knobs.variant = variant;
        if (knobs.variant != "any" && knobs.variant != "male" && knobs.variant != "female")
            throw std::invalid_argument("QINGWU_MONKEY_VARIANT is male, female or any");
        return knobs;
    }

    // Whether the monkey may press a control with this caption (the gender of the new game).
    bool allows(std::string_view caption) const {
        if (caption == "男生") return variant != "female";
        if (caption == "女生") return variant != "male";
        return true;
    }

    // Whether another seed is to be played after `played` seeds, begun at `start`.
    bool another(std::uint64_t played, std::chrono::steady_clock::time_point start) const {
        if (seconds > 0) return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds;
        return played < seeds;
    }
};

// Sets an environment variable while it lives (the user's data folder of a monkey test).
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace qingwu::test
