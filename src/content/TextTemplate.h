#pragma once
// A text with named blanks ("你购买了{house}。"), parsed once when the content is read and
// filled at each use without parsing again.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

class TextTemplate {
public:
    TextTemplate() = default;
    // Parses a text against the names its blanks must use and those they may use, in the order
    // `fill` takes the values. Throws std::invalid_argument naming an unknown blank, a required
    // name left out or an unmatched brace.
    TextTemplate(std::string_view text, std::initializer_list<std::string_view> required,
                 std::initializer_list<std::string_view> optional = {});

    // The text with each blank replaced by the value of its name (required names, then optional).
    std::string fill(std::initializer_list<std::string_view> values) const;

private:
    struct Part {
        std::string literal;  // the text before the blank
        int slot = -1;        // the name's position; -1 after the last blank
    };
    std::vector<Part> parts_;
    std::size_t slots_ = 0;
};

}  // namespace qingwu
