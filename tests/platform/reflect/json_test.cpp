/*
 * Turns reflected structs into JSON text and back, using a derived struct whose fields cover an
 * enum, numbers, lists and an optional. Results are compared as text, so field order, spacing and
 * number format all count. Reading begins from the struct's defaults and throws DataError on text
 * that does not fit.
 */
#include "platform/reflect/json.h"

#include <gtest/gtest.h>

#include "platform/common/vec.h"
#include "platform/reflect/reflect.h"

namespace gloam {
namespace {

// Counting on from -1, iron is 0 and gold is 1.
enum class Metal : std::int8_t { rust = -1, iron, gold };

struct Labelled {
    std::string label = "none";
};

struct Coin : Labelled {
    Metal metal = Metal::iron;
    float weight = 1.5f;
    std::uint8_t count = 0;
    std::vector<Vec2> spots;
    std::vector<bool> flips;
    std::optional<int> year;
};

}  // namespace

REFLECT_ENUM(Metal, rust, iron, gold);
REFLECT(Labelled) {
    FIELDS(label);
}
REFLECT(Coin, Labelled) {
    FIELDS(metal, weight, count, spots, flips, year);
}

TEST(Json, WritesCompactlyInDeclaredOrderAndReadsItBack) {
    const Coin coin{{"\"ї\"\n"}, Metal::rust, 0.1f, 200, {{1, 2.5f}}, {true, false}};
    const std::string text =
        R"({"label":"\"ї\"\n","metal":-1,"weight":0.1,"count":200,"spots":[{"x":1,"y":2.5}],"flips":[true,false]})";
    EXPECT_EQ(ToJson(coin), text);
    // Coin has no equality operator, so the copy that was read is judged by writing it again.
    EXPECT_EQ(ToJson(FromJson<Coin>(text)), text);
}

TEST(Json, MissingNullAndUnknownFieldsLeaveTheDefaults) {
    EXPECT_EQ(ToJson(FromJson<Coin>(R"({"label":null,"mint":[1,{}]})")), ToJson(Coin()));
}

TEST(Json, WhatCannotBeWrittenFaithfullyStillReadsBack) {
    // The byte FF is not valid UTF-8 and JSON has no infinity, so the values may change.
    EXPECT_NO_THROW(FromJson<Coin>(ToJson(Coin{{"\xFF"}, Metal::gold, kInfinity})));
}

TEST(Json, BadTextFails) {
    // 256 is one more than std::uint8_t holds.
    const std::string cases[] = {"",
                                 "{",
                                 "{} x",
                                 "[1]",
                                 "7",
                                 R"({"weight":"1"})",
                                 R"({"label":3})",
                                 R"({"count":256})",
                                 R"({"count":1.5})",
                                 R"({"spots":3})",
                                 R"({"metal":"gold"})",
                                 std::string(100000, '[')};
    for (const std::string& text : cases) EXPECT_THROW(FromJson<Coin>(text), DataError) << text.substr(0, 20);
}

}  // namespace gloam
