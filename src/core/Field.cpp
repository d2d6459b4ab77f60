/*
 * Parses and formats for Field: every write of text, or of a number that is not whole, takes the
 * number from the text and clears the lookup memo.
 */
#include "core/Field.h"

#include <ostream>

#include "core/Numbers.h"

namespace qingwu {

Field::Field(std::string_view text) : text_(text), number_(parseNumber(text)) {}

Field& Field::operator=(std::string_view text) {
    text_.assign(text.data(), text.size());
    number_ = parseNumber(text_);
    stale_ = false;
    memoTable_ = nullptr;
    return *this;
}

void Field::writeText() const {
    // Called by text() after a lazy whole-number write; the number stays as it was set.
    formatNumberInto(text_, number_);
    stale_ = false;
}

void Field::setNumberSlow(double value) {
    formatNumberInto(text_, value);
    // Reads the number back from the text it was written as, so that number() matches text().
    number_ = parseNumber(text_);
    stale_ = false;
    memoTable_ = nullptr;
}

std::ostream& operator<<(std::ostream& out, const Field& field) { return out << field.text(); }

}  // namespace qingwu
