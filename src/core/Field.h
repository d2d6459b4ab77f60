#pragma once
// One field of the game record: the text the screens show and the save holds, with its number
// kept beside it so that the rules do arithmetic without reading and writing text.
//
// The two sides always agree: number() is parseNumber(text()). A text given to the field is kept
// exactly as it is ("10000000", " 2200", "abc", "你还没有买车") until a rule writes a number; a
// number is written out as formatNumber writes it, but only when somebody reads the text.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qingwu {

class Field {
public:
    Field() = default;
    Field(const char* text) : Field(std::string_view(text)) {}  // NOLINT: fields are written as texts
    explicit Field(std::string_view text);
    explicit Field(const std::string& text) : Field(std::string_view(text)) {}

    // The text, as the screens show it and the save stores it.
    const std::string& text() const {
        if (stale_) writeText();
        return text_;
    }
    operator const std::string&() const { return text(); }  // NOLINT: a field reads as its text
    operator std::string_view() const { return text(); }    // NOLINT

    // The field's number: what parseNumber reads from its text.
    double number() const { return number_; }

    // Writes a text as it stands; the number follows from it.
    Field& operator=(std::string_view text);
    Field& operator=(const std::string& text) { return *this = std::string_view(text); }
    Field& operator=(const char* text) { return *this = std::string_view(text); }

    // Writes a number in the usual form (formatNumber); afterwards the text is that form.
    void setNumber(double value) {
        // A whole number reads back from its text as itself; anything else (a fraction, zero,
        // an infinity) is settled by writing it out at once.
        if (value != 0.0 && value > -kWhole && value < kWhole &&
            static_cast<double>(static_cast<long long>(value)) == value) {
            number_ = value;
            stale_ = true;
            memoTable_ = nullptr;
            return;
        }
        setNumberSlow(value);
    }
    // Writes a whole number (what roundHalfEven gives): no check needed.
    void setWhole(std::int64_t value) {
        number_ = static_cast<double>(value);
        stale_ = true;
        memoTable_ = nullptr;
    }
    // The number plus an amount, unrounded.
    void add(double amount) { setNumber(number_ + amount); }

    bool operator==(std::string_view other) const { return text() == other; }
    bool operator==(const std::string& other) const { return text() == other; }
    bool operator==(const char* other) const { return text() == std::string_view(other); }
    bool operator==(const Field& other) const { return text() == other.text(); }

    bool empty() const { return text().empty(); }

    // A lookup of the text in a fixed table may keep what it found (a row, or nullptr for none)
    // until the field is next written: the rules look the same job, car and house up every month.
    bool recall(const void* table, const void*& row) const {
        if (memoTable_ != table) return false;
        row = memoRow_;
        return true;
    }
    void remember(const void* table, const void* row) const {
        memoTable_ = table;
        memoRow_ = row;
    }

private:
    static constexpr double kWhole = 9.0e18;  // within the range of long long

    void writeText() const;
    void setNumberSlow(double value);

    mutable std::string text_;
    double number_ = 0.0;
    mutable bool stale_ = false;  // the text has not been written since the number changed
    mutable const void* memoTable_ = nullptr;
    mutable const void* memoRow_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Field& field);

// A field's text inside a longer text.
inline std::string operator+(std::string left, const Field& right) { return left += right.text(); }
inline std::string operator+(const Field& left, std::string_view right) {
    std::string text = left.text();
    text += right;
    return text;
}

}  // namespace qingwu
