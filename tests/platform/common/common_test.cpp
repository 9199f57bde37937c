/*
 * Checks formatting, rounding, vectors, colours, chance, dates, bytes, files and the log, largely
 * by inputs paired with the answers they must give. Where two ways of computing must agree,
 * results are compared bit by bit, since floats that compare equal can still differ in the sign of
 * zero. The random test seeds or scripts one shared generator before it relies on a draw. The file
 * and log tests work in temporary folders, and a log takes messages only while its object lives,
 * so the inner blocks decide where each message goes.
 */
#include <gtest/gtest.h>

#include <bit>

#include "platform/common/calendar.h"
#include "platform/common/color.h"
#include "platform/common/contrast.h"
#include "platform/common/direction.h"
#include "platform/common/files.h"
#include "platform/common/format.h"
#include "platform/common/log_file.h"
#include "platform/common/random.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

TEST(Format, WritesNumbersInEveryStyle) {
    // F0 takes 2.5 to 3, away from zero, unlike RoundToInt. F2 gives 1.01 for 1.005 although the
    // nearest float lies just below it, so its exact binary value must not decide. What rounds to
    // zero loses its minus. The style 0,0 writes at least two digits, hence 05. A slot with no
    // argument stays as it stands, doubled braces become single ones, and a lone brace is kept.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{0} {1} {2}", 0.1f, 3.f, -0.f), "0.1 3 0"},
        {Format("{0}/{1}", true, false), "True/False"},
        {Format("{0:F0} {1:F1} {2:F2} {3:F1}", 2.5f, 9.96f, 1.005f, -0.04f), "3 10.0 1.01 0.0"},
        {Format("{0:0,0} {1:0,0} {2:0,0}", 5, 999, -1234567), "05 999 -1,234,567"},
        {Format("{0:00}:{1:0.##} {2:D3}", 7, 1.5f, 12), "07:1.5 012"},
        {Format("{1} {0} {2} {[NAME]} {{0}} {", "a", "b"), "b a {2} {[NAME]} {0} {"},
        {FillSlot("{[N]} and {[N]}", "N", 4), "4 and 4"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, ParsesOnlyWholeNumbers) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    // The eleven digits overflow an int and must give nothing rather than a wrapped number; a
    // number with a tail is refused whole, not read up to the tail.
    for (const char* bad : {"", "1.5", "12a", "99999999999", "+-1"}) EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Text, GoesByCharacter) {
    EXPECT_EQ(text::ToUpper("їжак ёж a"), "ЇЖАК ЁЖ A");
    // Positions count characters, though each of these letters takes two bytes; the length of 10
    // is cut to the 2 letters left after the first 4.
    EXPECT_EQ(text::Substring("привіт", 4, 10), "іт");
    // A byte that belongs to no whole character counts as one: the a, the stray 0xFF and the
    // cut-off 0xD0 make 3.
    EXPECT_EQ(text::Length("a\xFF\xD0"), 3);
    EXPECT_FALSE(text::IsValid("a\xFF"));
}

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(RoundToInt(kInfinity), std::numeric_limits<int>::max());
    // Casting NaN to an int is undefined in C++, so it needs an answer of its own.
    EXPECT_EQ(FloorToInt(std::nanf("")), 0);
    // The short way round crosses zero: 20 degrees, not -340.
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_EQ(Vec2::FromAngle(-90), Vec2(0, -1));
}

TEST(Math, QuarterTurnsAreExactAndOtherAnglesAsTheSineHasThem) {
    // Pi has no exact float, so the plain cosine of 90 degrees comes out slightly off zero;
    // quarter turns must not show that. The large angles check that whole turns drop out first:
    // -900090 is -10001 quarter turns, which leaves -90.
    const std::pair<float, Vec2> quarters[] = {{0, {1, 0}},    {-0.f, {1, 0}},  {90, {0, 1}},      {-90, {0, -1}},
                                               {180, {-1, 0}}, {450, {0, 1}},   {-270, {0, 1}},    {3.6e9f, {1, 0}},
                                               {9e6f, {1, 0}}, {90e6f, {1, 0}}, {-900090, {0, -1}}};
    for (const auto& [degrees, direction] : quarters) EXPECT_EQ(Vec2::FromAngle(degrees), direction) << degrees;
    // None of these is a multiple of 90, though 1e-30 and 359.99997 come very close, so each must
    // match the plain cosine and sine instead of snapping to a quarter.
    for (const float degrees : {1.f, 45.f, 89.5f, -0.25f, 1e-30f, 359.99997f, 16777217.f, 123456.5f}) {
        const Vec2 direction = Vec2::FromAngle(degrees);
        EXPECT_EQ(std::bit_cast<uint64_t>(direction),
                  std::bit_cast<uint64_t>(Vec2(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad))))
            << degrees;
    }
    EXPECT_TRUE(std::isnan(Vec2::FromAngle(std::nanf("")).x));
    EXPECT_TRUE(std::isnan(Vec2::FromAngle(kInfinity).y));
}

// A way that is measured and then followed takes its direction from the length it measured, as a vector's own
// direction does: none at and below the shortest length, the vector over its length above it.
TEST(Math, ADirectionFromAKnownLengthIsTheNormalisedVector) {
    const Vec2 way{kShortestDirection, 0};
    EXPECT_EQ(DirectionOf(way, kShortestDirection), Vec2());
    // The next float above the limit shows that the limit itself is the last length without a
    // direction.
    const float longer = std::nextafter(kShortestDirection, 1.f);
    EXPECT_EQ(DirectionOf({longer, 0}, longer), Vec2(1, 0));
    EXPECT_EQ(Vec2(3, 4).Normalized(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2());
}

// A step towards a point of the plane lands, to the bit, where the same step through space lands: all the way when the
// point is within reach or already there, else a step of the given length along the way.
TEST(Math, AStepInThePlaneIsTheStepThroughSpace) {
    // The way from (0, 0) to (3, 4) is 5 long, so steps of 1, 5 and 6 fall short, just reach and
    // overshoot. The step of 0.49999997 is a hair under the distance of 0.5, and the coordinates
    // of 1e-20 have squares below the smallest normal float.
    const std::tuple<Vec2, Vec2, float> steps[] = {{{0, 0}, {3, 4}, 1},
                                                   {{0, 0}, {3, 4}, 5},
                                                   {{0, 0}, {3, 4}, 6},
                                                   {{1.25f, -7}, {1.25f, -7}, 0},
                                                   {{0.1f, 0.2f}, {0.7f, -0.3f}, 0.05f},
                                                   {{-2.5f, 1e-3f}, {1e4f, 3.3f}, 0.4f},
                                                   {{5, 5}, {5, 5.5f}, 0.49999997f},
                                                   {{1e-20f, 0}, {0, 1e-20f}, 1e-30f},
                                                   {{2, 3}, {-7.75f, 0.125f}, 0.3f}};
    for (const auto& [from, to, step] : steps) {
        const Vec2 inPlane = MoveTowards(from, to, step);
        const Vec2 inSpace = MoveTowards(Vec3(from), Vec3(to), step).XY();
        EXPECT_EQ(std::bit_cast<uint64_t>(inPlane), std::bit_cast<uint64_t>(inSpace)) << from.x << "," << from.y;
    }
    EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 1), Vec2(0.6f, 0.8f));
    EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 5), Vec2(3, 4));
}

TEST(Color, ParsesNamesAndHex) {
    EXPECT_EQ(Color::Parse("RED"), colors::kRed);
    // Each short digit is doubled and the missing alpha is full: f80 becomes FF8800 with FF behind
    // it.
    EXPECT_EQ(Color::Parse("#f80")->ToHex(), "FF8800FF");
    // The minus would pass a plain number parser, and reddish begins with a known name; neither
    // may slip through.
    for (const char* bad : {"#12345", "#gg0000", "#-10000", "reddish"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
}

TEST(Color, ContrastGoesByLuminanceEitherWayRound) {
    // The lighter luminance plus 0.05 is divided by the darker plus 0.05: white on black gives
    // 1.05 / 0.05 = 21, and red, with a luminance of 0.2126, gives 5.25.
    EXPECT_NEAR(ContrastRatio(colors::kBlack, colors::kWhite), 21, 0.01f);
    EXPECT_NEAR(ContrastRatio(colors::kWhite, colors::kBlack), 21, 0.01f);
    EXPECT_NEAR(ContrastRatio(colors::kGrey, colors::kGrey), 1, 0.001f);
    EXPECT_NEAR(ContrastRatio(colors::kRed, colors::kBlack), 5.25f, 0.01f);
    EXPECT_NEAR(ContrastRatio(colors::kBlue, colors::kBlack), 2.44f, 0.01f);
}

TEST(Random, RepeatsWithItsSeedAndObeysAScript) {
    const auto draw = [] {
        // Seeding anew inside each draw makes the two runs start alike; FreshSeed between the
        // ranges must repeat as well.
        Random::MakeRepeatable(7);
        return std::array{Random::Range(0, 1000), Random::FreshSeed(), Random::Range(0, 1000)};
    };
    EXPECT_EQ(draw(), draw());
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(Random::Range(-1, 2));
    // The upper bound is left out, so 2 never comes; the seed set above makes the hundred draws
    // the same in each run.
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Scripted values are handed out in order, the first to Range and the second to Value.
    Random::Script({99, 0.25});
    EXPECT_EQ(Random::Range(0, 100), 99);
    EXPECT_EQ(Random::Value(), 0.25f);
}

TEST(Calendar, CountsDaysAcrossNewYear) {
    const DateTime eve{2028, 12, 31, 23, 59, 59};
    EXPECT_EQ(eve.DayOfYear(), 366);
    EXPECT_EQ(eve.PlusSeconds(1), (DateTime{2029, 1, 1}));
    // The day number runs on over New Year, where the day of the year starts again from 1.
    EXPECT_EQ(eve.PlusSeconds(1).DayNumber(), eve.DayNumber() + 1);
}

TEST(Bytes, ReadingNeverPassesTheEnd) {
    ByteWriter writer;
    writer.WriteText(std::string(300, 'x'));
    EXPECT_EQ(ByteReader(writer.Data()).ReadText().size(), 300u);
    // The length stands before the 300 letters and takes more than one byte, so 301 bytes cut the
    // text short and reading must throw.
    EXPECT_THROW(ByteReader(ByteSpan(writer.Data()).first(301)).ReadText(), DataError);
    EXPECT_EQ(FromBase64(ToBase64(writer.Data())), writer.Data());
    EXPECT_THROW(FromBase64("a*"), DataError);
}

TEST(Files, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    const files::TemporaryFolder folder;
    files::WriteText(folder.Path() + "/save/slot", "kept");
    EXPECT_THROW(files::WriteText(folder.Path() + "/save", "a folder is in the way"), FileError);
    EXPECT_EQ(files::ReadText(folder.Path() + "/save/slot"), "kept");
    // The save folder is still there but List does not show it, so an empty list means that the
    // failed write left no stray file.
    EXPECT_TRUE(files::List(folder.Path()).empty());
}

TEST(LogFile, KeepsNotesOffTheTerminalAndTheLastRunBesideIt) {
    const files::TemporaryFolder folder;
    const std::string path = folder.Path() + "/logs/game.log";
    {
        // This log closes with its block; opening the same path again is what moves its text to
        // the .old file.
        const LogFile first(path);
        Log::Info("from the first run");
    }
    testing::internal::CaptureStderr();
    {
        const LogFile log(path);
        ASSERT_TRUE(log.IsOpen());
        Log::Info("A floor was made");
        Log::Warning("A term has no text");
        Log::Error("A routine failed");
    }
    Log::Info("after the file is closed");
    const std::string terminal = testing::internal::GetCapturedStderr();
    // While the log is open, plain notes go to the file alone and warnings and errors to both;
    // once it is closed, notes are back on the terminal.
    EXPECT_EQ(terminal, "warning: A term has no text\nerror: A routine failed\nafter the file is closed\n");
    EXPECT_EQ(files::ReadText(path), "A floor was made\nwarning: A term has no text\nerror: A routine failed\n");
    EXPECT_EQ(files::ReadText(path + ".old"), "from the first run\n");
}

TEST(LogFile, AFileThatFillsBeginsAgainAndKeepsTheLastRunBesideIt) {
    const files::TemporaryFolder folder;
    const std::string path = folder.Path() + "/game.log";
    files::WriteText(path, "the run before\n");
    {
        const LogFile log(path, 200);
        // The hundred lines come to 1,790 bytes, so a file of 200 has to start over several times.
        // Those restarts must not push the earlier run out of the .old file.
        for (int floor = 0; floor < 100; ++floor) Log::Info("floor {0} was made", floor);
    }
    const std::string kept = files::ReadText(path);
    EXPECT_LE(kept.size(), 200u);
    EXPECT_TRUE(kept.ends_with("floor 99 was made\n")) << kept;
    EXPECT_NE(kept.find("The log grew past 200 bytes"), std::string::npos) << kept;
    EXPECT_EQ(files::ReadText(path + ".old"), "the run before\n");
}

TEST(LogFile, WithoutAPlaceForTheFileEverythingStaysOnTheTerminal) {
    const files::TemporaryFolder folder;
    files::WriteText(folder.Path() + "/taken", "a file where the folder should be");
    // Capturing begins before the log is made, because the warning is written as opening fails.
    testing::internal::CaptureStderr();
    {
        const LogFile log(folder.Path() + "/taken/game.log");
        EXPECT_FALSE(log.IsOpen());
        Log::Info("A floor was made");
    }
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_NE(terminal.find("warning: The log cannot be kept in"), std::string::npos);
    EXPECT_NE(terminal.find("A floor was made\n"), std::string::npos);
}

}  // namespace
}  // namespace gloam
