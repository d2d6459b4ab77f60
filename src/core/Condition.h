#pragma once
// Conditions of the event tables ("money > 0", "jobTitle in ['…']", "boss and ability >= 800"),
// parsed once and evaluated on the state before an answer.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enumerations.h"
#include "core/GameState.h"

namespace qingwu {

class Condition {
public:
    // Parses a condition; throws std::invalid_argument with the reason when it is malformed.
    // `boss` asks `jobs`, which must outlive the condition.
    static Condition parse(std::string_view text, std::span<const JobTitle> jobs);
    // An empty condition always holds.
    Condition() = default;
    bool holds(const GameState& state) const;
    bool empty() const { return !root_; }

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace qingwu
