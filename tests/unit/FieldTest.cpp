/*
 * Checks that a Field, holding a text and the number read from it, always reads as if it held only
 * the text, parsed by parseNumber and written by formatNumber. Given or assigned texts stay byte
 * for byte, setNumber and add write the formatted number, and a long random mix of updates keeps
 * agreeing with plain text arithmetic. Further tests check that an Effect rewrites only the fields
 * it writes, that the row carUpkeepOf remembers follows each write, and that a save and load give
 * back the same texts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "core/Effect.h"
#include "core/Enumerations.h"
#include "core/Field.h"
#include "core/GameState.h"
#include "core/Numbers.h"
#include "persistence/SaveFormat.h"
#include "record/SaveStore.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// The field must read as if it held only its text and every rule parsed and formatted it.
void expectAgrees(const Field& field, const std::string& text) {
    EXPECT_EQ(field.text(), text);
    // Comparing bit patterns rather than doubles makes a NaN match a NaN and tells -0 from 0, both
    // of which EXPECT_EQ on doubles would get wrong.
    const double number = parseNumber(text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(field.number()), std::bit_cast<std::uint64_t>(number))
        << '"' << text << "\" reads " << number << ", the field holds " << field.number();
}

}  // namespace

TEST(Field, KeepsAGivenTextExactlyAndReadsItsNumber) {
    // Leading spaces, junk, an empty text, an exponent, signs, a value past the 64-bit integer
    // range and non-ASCII text: none of them may be rewritten into another form.
    for (const char* text : {"10000000", " 2200", "abc", "", "12abc", " 60.6", "1e3", "-0", "  -350", "你还没有买车",
                             "99999999999999999999", " 0.1", "+7"}) {
        Field field(text);
        expectAgrees(field, text);
        Field assigned;
        assigned = std::string(text);
        expectAgrees(assigned, text);
    }
}

TEST(Field, WritesANumberAsTheRulesAlwaysHave) {
    const double values[] = {2200, -350, 0, -0.0, 60.6, 1.0 / 3, 1e20, -1e20, 9223372036854775808.0, 4503599627370497.0,
                             0.5, 1e-300, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()};
    for (double value : values) {
        // Starting from another text shows that setNumber replaces it instead of keeping it.
        Field field("old text");
        field.setNumber(value);
        expectAgrees(field, formatNumber(value));
    }
}

TEST(Field, AgreesWithTextArithmeticOverRandomUpdates) {
    // A field and a plain text put through the same writes, additions and texts stay equal.
    std::mt19937_64 dice(77);
    Field field(" 200");
    std::string text = " 200";
    for (int i = 0; i < 100000; ++i) {
        // Six kinds of update are chosen at random; the fixed seed makes any failing sequence
        // repeat exactly.
        switch (dice() % 6) {
            case 0: {
                // dice() % 20001 spans 0 to 20000, so the amount is a whole number from -10000 to
                // 10000.
                const double amount = static_cast<double>(static_cast<std::int64_t>(dice() % 20001) - 10000);
                field.add(amount);
                text = formatNumber(parseNumber(text) + amount);
                break;
            }
            case 1: {
                const double amount = static_cast<double>(dice() % 1000) / 7;
                field.add(amount);
                text = formatNumber(parseNumber(text) + amount);
                break;
            }
            case 2: {
                // Any 64 random bits read as a double, so NaNs, infinities, subnormals and huge
                // values all turn up.
                const double value = std::bit_cast<double>(dice());
                field.setNumber(value);
                text = formatNumber(value);
                break;
            }
            case 3: {
                // percent runs from -100 to 99: at -100 the value becomes 0, at 50 it is
                // multiplied by 1.5 before roundHalfEven.
                const double percent = static_cast<double>(static_cast<int>(dice() % 200) - 100);
                field.setNumber(static_cast<double>(roundHalfEven(field.number() * (100 + percent) / 100)));
                text = formatNumber(static_cast<double>(roundHalfEven(parseNumber(text) * (100 + percent) / 100)));
                break;
            }
            case 4: {
                static const char* const texts[] = {"10000000", "abc", " 5", "-0", "1e5", " 60.6", ""};
                const char* written = texts[dice() % std::size(texts)];
                field = written;
                text = written;
                break;
            }
            default: {
                // A copy assigned back over its source must leave the field exactly as it was.
                const Field copy = field;  // copies carry both sides
                field = copy;
                break;
            }
        }
        expectAgrees(field, text);
        if (HasFailure()) break;
    }
}

TEST(Field, ANonCanonicalTextStaysUntilARuleWritesIt) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = "10000000";
    state.health = "abc";
    Effect::add("happiness", 5, Effect::Rounding::HalfEven).apply(state);
    EXPECT_EQ(state.money, "10000000");
    EXPECT_EQ(state.health, "abc");
    // happiness starts at " 200" here, so adding 5 writes " 205", while money and health,
    // untouched, keep their texts.
    EXPECT_EQ(state.happiness, " 205");
    Effect::add("money", 0).apply(state);
    // Even adding 0 is a write: money's text becomes the formatted number, with its leading space.
    EXPECT_EQ(state.money, " 10000000");
    Effect::add("health", 3).apply(state);
    // "abc" reads as 0, so adding 3 writes " 3".
    EXPECT_EQ(state.health, " 3");
}

TEST(Field, ATableLookupIsForgottenWhenTheFieldIsWritten) {
    // Rows 1 and 2 are used below, so at least three rows are needed.
    ASSERT_GE(std::span<const CarKind>(shippedTables().enumerations.cars).size(), 3u);
    Field car(std::span<const CarKind>(shippedTables().enumerations.cars)[1].text);
    EXPECT_EQ(shippedTables().enumerations.carUpkeepOf(car), std::span<const CarKind>(shippedTables().enumerations.cars)[1].upkeep);
    EXPECT_EQ(shippedTables().enumerations.carUpkeepOf(car), std::span<const CarKind>(shippedTables().enumerations.cars)[1].upkeep);  // the remembered row
    car = std::span<const CarKind>(shippedTables().enumerations.cars)[2].text;
    EXPECT_EQ(shippedTables().enumerations.carUpkeepOf(car), std::span<const CarKind>(shippedTables().enumerations.cars)[2].upkeep);
    car.setNumber(5);
    // A numeric write drops the remembered row; " 5" names no car, so the upkeep is 0, as it is
    // for the unknown name after.
    EXPECT_EQ(shippedTables().enumerations.carUpkeepOf(car), 0);
    car = "一辆没有的车";
    EXPECT_EQ(shippedTables().enumerations.carUpkeepOf(car), 0);
    car = std::span<const CarKind>(shippedTables().enumerations.cars)[1].text;
    EXPECT_EQ(shippedTables().enumerations.carUpkeepOf(car), std::span<const CarKind>(shippedTables().enumerations.cars)[1].upkeep);
}

TEST(Field, SavedAndLoadedTextsAreByteIdentical) {
    test::TempFolder folder;
    const SaveStore store(folder.path());
    GameState game(shippedTables().enumerations, Variant::Male);
    game.money = "10000000";
    game.ability = " 60.6";
    game.health.setNumber(321);
    game.social = "12abc";
    ASSERT_TRUE(store.save(shippedTables().enumerations, game, Variant::Male));
    GameState loaded(shippedTables().enumerations, Variant::Male);
    ASSERT_TRUE(store.load(shippedTables().enumerations, loaded, Variant::Male).result.loaded());
    for (std::string_view name : savedFields(Variant::Male)) {
        if (name == "loadCount") continue;  // a load counts itself
        // Each saved field must come back with the very text it was saved with, and the number
        // read from it.
        expectAgrees(*loaded.field(name), game.field(name)->text());
    }
}
