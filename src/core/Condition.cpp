/*
 * Parses the text of a condition into a tree of shared, unchanging nodes by recursive descent, and
 * answers it against a game record and, optionally, a set of facts. Parsing checks every name once
 * and turns it into a record or fact position, so evaluation only indexes. A Boss node keeps a
 * view of the job table and asks it at each evaluation. The Terms given at parse time decide
 * whether facts, the further record fields and 'not' before a fact are allowed. A Condition
 * without a tree holds always and asks no fact.
 */
#include "core/Condition.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "core/Enumerations.h"
#include "core/Numbers.h"

namespace qingwu {

struct Condition::Node {
    // FactCompare, FactIn and FactTrue ask a fact where Compare and In ask a field of the state:
    // kinds of their own, so that the event tables' conditions never look for facts.
    enum class Kind { And, Or, Compare, In, Boss, FactCompare, FactIn, FactTrue } kind;
    std::shared_ptr<const Node> left, right;
    std::string field;
    int slot = -1;  // the field's position in the record, or the fact's in ConditionFacts
    // One of ==, !=, <, <=, >, >=, as comparison() read it.
    std::string op;
    bool numeric = false;
    double number = 0;
    std::string text;
    // The quoted items of an in list; an empty [] is allowed.
    std::vector<std::string> texts;
    std::span<const JobTitle> jobs;  // Boss: the job table that says which posts are a boss's
    // Turns Boss, FactTrue and the list tests around; a Compare's != lives in op instead.
    bool negate = false;
};

namespace {

using Node = Condition::Node;
using NodePtr = std::shared_ptr<const Node>;

// The fields any condition may name, with either Terms; their slots come from GameState::indexOf
// at parse time.
constexpr std::array<std::string_view, 12> kFields{"money",  "experience", "ability",  "morality",
                                                   "health", "happiness",  "social",   "jobTitle",
                                                   "car",    "partner",    "house",    "age"};

// The further fields the record's terms know, by the names conditions give them and the names
// of the state's table.
struct RecordField {
    std::string_view name, field;
};
// Only with Record terms; a condition's name may differ from the state's, as difficulty reads the
// field nandu.
constexpr std::array<RecordField, 5> kRecordFields{{{"stockValue", "stockValue"},
                                                   {"loadCount", "loadCount"},
                                                   {"monthsLeft", "monthsLeft"},
                                                   {"workIncome", "workIncome"},
                                                   {"difficulty", "nandu"}}};

// Recursive descent with 'or' binding looser than 'and', each chain left-associated: "a or b and
// c" reads as a or (b and c).
class Parser {
public:
    Parser(std::string_view text, std::span<const JobTitle> jobs, Condition::Terms terms)
        : text_(text), jobs_(jobs), record_(terms == Condition::Terms::Record) {}

    // The whole text must be consumed; anything left over, such as an unmatched ')', fails.
    NodePtr parseAll() {
        NodePtr node = parseOr();
        skipBlanks();
        if (pos_ != text_.size()) fail("unexpected text");
        return node;
    }

private:
    NodePtr parseOr() {
        NodePtr left = parseAnd();
        while (acceptWord("or")) left = combine(Node::Kind::Or, left, parseAnd());
        return left;
    }

    NodePtr parseAnd() {
        NodePtr left = parseTerm();
        while (acceptWord("and")) left = combine(Node::Kind::And, left, parseTerm());
        return left;
    }

    NodePtr parseTerm() {
        skipBlanks();
        if (accept("(")) {
            NodePtr inner = parseOr();
            if (!accept(")")) fail("missing )");
            return inner;
        }
        if (acceptWord("not")) {
            if (acceptWord("boss")) return bossNode(true);
            if (record_) {
                if (const auto fact = ConditionFacts::factOf(word())) return factFlag(*fact, true);
                fail("not may stand only before boss or a fact");
            }
            fail("only 'not boss' may start with not");
        }
        if (acceptWord("boss")) return bossNode(false);
        const std::string field = word();
        auto node = std::make_shared<Node>();
        node->field = field;
        bool fact = false;
        // A name in kFields is taken as a field before facts and record aliases are looked up.
        if (std::find(kFields.begin(), kFields.end(), field) != kFields.end()) {
            node->slot = GameState::indexOf(field);
        } else if (!record_) {
            fail("unknown field '" + field + "'");
        } else if (const auto found = ConditionFacts::factOf(field)) {
            // The slot holds the fact's position, read back as a Fact at evaluation.
            node->slot = static_cast<int>(*found);
            fact = true;
            // A fact alone is a flag: it holds when it is not 0.
            if (!comparisonFollows()) return factFlag(*found, false);
        } else {
            const auto alias = std::find_if(kRecordFields.begin(), kRecordFields.end(),
                                            [&](const RecordField& known) { return known.name == field; });
            if (alias == kRecordFields.end()) fail("unknown term '" + field + "'");
            node->slot = GameState::indexOf(alias->field);
        }
        // After a field, 'not' must be followed by in; "x not in [...]" and "x in [...]" both
        // build a list test.
        if (acceptWord("not")) {
            if (!acceptWord("in")) fail("expected in after not");
            node->kind = fact ? Node::Kind::FactIn : Node::Kind::In;
            node->negate = true;
            node->texts = list();
            return node;
        }
        if (acceptWord("in")) {
            node->kind = fact ? Node::Kind::FactIn : Node::Kind::In;
            node->texts = list();
            return node;
        }
        node->kind = fact ? Node::Kind::FactCompare : Node::Kind::Compare;
        node->op = comparison();
        skipBlanks();
        // A quoted value makes a text comparison; anything else must read as a number, so "money >
        // abc" fails in numberValue.
        if (pos_ < text_.size() && text_[pos_] == '\'') {
            node->text = quoted();
            if (node->op != "==" && node->op != "!=") fail("texts compare only with == or !=");
        } else {
            node->numeric = true;
            node->number = numberValue();
        }
        return node;
    }

    static NodePtr combine(Node::Kind kind, NodePtr left, NodePtr right) {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Whether the job is a boss's post is the job table's to say; it is asked when the condition
    // is evaluated, of the table the condition was read with.
    NodePtr bossNode(bool negate) const {
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Boss;
        node->jobs = jobs_;
        node->negate = negate;
        return node;
    }

    NodePtr factFlag(Fact fact, bool negate) const {
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::FactTrue;
        node->field = ConditionFacts::names()[static_cast<std::size_t>(fact)];
        node->slot = static_cast<int>(fact);
        node->negate = negate;
        return node;
    }

    // Whether a comparison or a list test follows the term just read.
    bool comparisonFollows() {
        // Looks ahead without consuming: pos_ is restored after trying the words, so a following
        // "not in" is still there to read, and a following 'and' leaves the fact as a flag.
        skipBlanks();
        if (pos_ < text_.size() && std::string_view("=!<>").find(text_[pos_]) != std::string_view::npos) return true;
        const std::size_t start = pos_;
        const bool list = acceptWord("in") || acceptWord("not");
        pos_ = start;
        return list;
    }

    // An empty [] is allowed; items are quoted texts between commas, and a trailing comma fails
    // because quoted() then finds no quote.
    std::vector<std::string> list() {
        skipBlanks();
        if (!accept("[")) fail("expected [");
        std::vector<std::string> items;
        skipBlanks();
        if (accept("]")) return items;
        do {
            skipBlanks();
            items.push_back(quoted());
            skipBlanks();
        } while (accept(","));
        if (!accept("]")) fail("expected ]");
        return items;
    }

    std::string comparison() {
        skipBlanks();
        // Two-character operators are tried first, so "<=" is never read as "<" followed by "=".
        for (std::string_view op : {"==", "!=", "<=", ">=", "<", ">"})
            if (text_.substr(pos_, op.size()) == op) {
                pos_ += op.size();
                return std::string(op);
            }
        fail("expected a comparison");
    }

    std::string quoted() {
        if (!accept("'")) fail("expected a quoted text");
        // No escapes: a text runs to the next single quote, so it cannot contain one.
        const auto end = text_.find('\'', pos_);
        if (end == std::string_view::npos) fail("unterminated text");
        std::string value(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return value;
    }

    double numberValue() {
        const std::size_t start = pos_;
        // Takes a leading minus and any run of digits and dots; a run such as "1.2.3" is left to
        // parseNumber to judge.
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        if (pos_ == start) fail("expected a number");
        return parseNumber(text_.substr(start, pos_ - start));
    }

    std::string word() {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    bool acceptWord(std::string_view keyword) {
        skipBlanks();
        if (text_.substr(pos_, keyword.size()) != keyword) return false;
        const std::size_t after = pos_ + keyword.size();
        // A keyword must end at a non-letter, so "order" is not read as 'or' followed by "der".
        if (after < text_.size() && std::isalpha(static_cast<unsigned char>(text_[after]))) return false;
        pos_ = after;
        return true;
    }

    bool accept(std::string_view token) {
        skipBlanks();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw std::invalid_argument("condition '" + std::string(text_) + "': " + reason);
    }

    std::string_view text_;
    std::span<const JobTitle> jobs_;
    bool record_ = false;
    std::size_t pos_ = 0;
};

bool inList(const Node& node, const Field& value) {
    bool found = false;
    // The found flag is compared with negate, so "x not in []" always holds and "x in []" never
    // does.
    for (const auto& text : node.texts) found = found || value == text;
    return found != node.negate;
}

bool compare(const Node& node, const Field& value) {
    // For texts, a match gives true under == and false under !=.
    if (!node.numeric) return (value == node.text) == (node.op == "==");
    const double number = value.number();
    if (node.op == "==") return number == node.number;
    if (node.op == "!=") return number != node.number;
    if (node.op == "<") return number < node.number;
    if (node.op == "<=") return number <= node.number;
    if (node.op == ">") return number > node.number;
    // The only operator left is >=.
    return number >= node.number;
}

// `facts` is null where the caller has none: every fact then reads as 0 and empty.
bool evaluate(const Node& node, const GameState& state, const ConditionFacts* facts) {
    switch (node.kind) {
        // And and Or short-circuit, so the right side is not evaluated when the left decides.
        case Node::Kind::And: return evaluate(*node.left, state, facts) && evaluate(*node.right, state, facts);
        case Node::Kind::Or: return evaluate(*node.left, state, facts) || evaluate(*node.right, state, facts);
        case Node::Kind::In: return inList(node, state.fieldAt(static_cast<std::size_t>(node.slot)));
        case Node::Kind::Boss: {
            // A job missing from the table counts as no boss, so "not boss" then holds.
            const JobTitle* job = rowOf(node.jobs, state.jobTitle);
            return (job && job->boss) != node.negate;
        }
        case Node::Kind::Compare: return compare(node, state.fieldAt(static_cast<std::size_t>(node.slot)));
        case Node::Kind::FactIn:
        case Node::Kind::FactCompare:
        case Node::Kind::FactTrue: {
            const Field none;
            const Field& value = facts ? (*facts)[static_cast<Fact>(node.slot)] : none;
            if (node.kind == Node::Kind::FactIn) return inList(node, value);
            if (node.kind == Node::Kind::FactCompare) return compare(node, value);
            // For a flag, negation flips the nonzero test, so "not f" holds when f is 0 and when
            // the caller has no facts.
            return (value.number() != 0) != node.negate;
        }
    }
    return false;
}

// Walks the whole tree; only fact nodes name a fact, so Compare, In and Boss answer false.
bool asksFact(const Node& node, Fact fact) {
    switch (node.kind) {
        case Node::Kind::And:
        case Node::Kind::Or: return asksFact(*node.left, fact) || asksFact(*node.right, fact);
        case Node::Kind::FactIn:
        case Node::Kind::FactCompare:
        case Node::Kind::FactTrue: return static_cast<Fact>(node.slot) == fact;
        default: return false;
    }
}

}  // namespace

Condition Condition::parse(std::string_view text, std::span<const JobTitle> jobs, Terms terms) {
    Condition condition;
    Parser parser(text, jobs, terms);
    condition.root_ = parser.parseAll();
    return condition;
}

// Without facts every fact term reads as 0 or empty; a condition without a tree holds.
bool Condition::holds(const GameState& state) const { return !root_ || evaluate(*root_, state, nullptr); }

bool Condition::holds(const GameState& state, const ConditionFacts& facts) const {
    return !root_ || evaluate(*root_, state, &facts);
}

bool Condition::asks(Fact fact) const { return root_ && asksFact(*root_, fact); }

}  // namespace qingwu
