#pragma once
// Conditions of the event tables ("money > 0", "jobTitle in ['…']", "boss and ability >= 800"),
// parsed once and evaluated on the state before an answer. The achievements' conditions are the
// same language read with the record's terms: a few more fields of the state and the facts of the
// life and of the hall ("carsBought >= 1 and not married").
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConditionFacts.h"
#include "core/GameState.h"

namespace qingwu {

struct JobTitle;

class Condition {
public:
    // The words a condition may use. Events: the twelve fields of the event tables and `boss`.
    // Record: besides those, stockValue, loadCount, monthsLeft, workIncome and difficulty, and
    // every fact of ConditionFacts, which also stands alone as a flag ("married", "not ended").
    enum class Terms { Events, Record };

    // Parses a condition; throws std::invalid_argument with the reason when it is malformed.
    // `boss` asks `jobs`, which must outlive the condition.
    static Condition parse(std::string_view text, std::span<const JobTitle> jobs, Terms terms = Terms::Events);
    // An empty condition always holds.
    Condition() = default;
    // Whether the condition holds of a state; the facts it names count as 0 and empty.
    bool holds(const GameState& state) const;
    // Whether it holds of a state and the facts of its life and hall.
    bool holds(const GameState& state, const ConditionFacts& facts) const;
    bool empty() const { return !root_; }
    // Whether the condition asks a fact anywhere ("hallLives >= 10" asks HallLives).
    bool asks(Fact fact) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace qingwu
