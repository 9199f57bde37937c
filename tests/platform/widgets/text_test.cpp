/*
 * Takes rich text from markup to laid out lines: the source is parsed into styled runs, shaped
 * into glyphs and placed by a TextBlock. The first three tests need no world, while the label test
 * needs one for its component and switches the language while the label lives.
 */
#include "platform/common/text.h"
#include "platform/localization/localization.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text/text_block.h"
#include "support/world_test.h"

namespace gloam {
namespace {

constexpr TextStyle kPlain{30};

// Joins the codes of the shaped glyphs, so a tag that was understood leaves nothing and a refused
// one shows up as its own characters.
std::string Shown(std::string_view source) {
    std::u32string shown;
    for (const auto& glyph : ShapedText(ParseRichText(source, kPlain), kPlain.size).glyphs) shown += glyph.code;
    return text::Encode(shown);
}

TEST(RichText, BrokenMarkupIsHarmless) {
    // Known tags vanish in either letter case, and also when nothing opened or closed them. A tag
    // with an unusable value stays as text, and each of the two broken bytes becomes one U+FFFD.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a</b><Color=RED>b</Color><size=24>c", "abc"},
        {"a</b></color></size>b", "ab"},
        {"1 < 2 <b>> 0", "1 < 2 > 0"},
        {"<color=nothing>x<size=-3><size=nan><Place object>", "<color=nothing>x<size=-3><size=nan><Place object>"},
        {"<<i>b><", "<b><"},
        {"a\xFF\xC3z", "a\uFFFD\uFFFDz"},
        {InertText("<color=red>hi</color><sprite name=pad_a>"), "<color=red>hi</color><sprite name=pad_a>"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(Shown(source), expected);
}

TEST(RichText, TagsNest) {
    const auto runs =
        ParseRichText("<color=#f00>a<size=9999><color=#00000000><b>b</b></color></size>c</color>d", kPlain);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].style.color, colors::kClear);
    EXPECT_TRUE(runs[1].style.bold);
    // The size of 9999 has to be limited by the parser, not taken as written.
    EXPECT_LT(runs[1].style.size, 400);
    // Run 2 is "c", after both inner closing tags: it must get back the outer red and the plain
    // size.
    EXPECT_EQ(runs[2].style.color, colors::kRed);
    EXPECT_EQ(runs[2].style.size, kPlain.size);
    EXPECT_FALSE(runs[3].style.color);
}

TEST(TextBlock, WrapsAtBlanksAndShrinksBeforeItBreaksAWord) {
    const ShapedText words(ParseRichText("несокрушимый щит", kPlain), kPlain.size);
    const TextBlock wide(words, {.size = {1000, 1000}});
    EXPECT_EQ(wide.lineCount, 1);

    const TextBlock wrapped(words, {.size = {wide.size.x - 5, 1000}});
    EXPECT_EQ(wrapped.lineCount, 2);
    // The first word has 12 letters and the blank is glyph 12, so glyph 13 opens the second line.
    EXPECT_EQ(wrapped.pens[13].x, 0);

    // The wrapped width is that of the longer word, so at 80% of it no break at a blank can help.
    // The block either overflows or shrinks to a scale near 0.8.
    const Vec2 narrow{wrapped.size.x * 0.8f, 1000};
    EXPECT_TRUE(TextBlock(words, {.size = narrow}).overflows);
    const TextBlock shrunk(words, {.size = narrow, .smallestScale = 0.5f});
    EXPECT_FALSE(shrunk.overflows);
    EXPECT_NEAR(shrunk.scale, 0.8f, 0.05f);
}

using LabelTest = WorldTest;

TEST_F(LabelTest, FollowsTheLanguageUntilItIsGivenAText) {
    const Ref<Label> label = Make<Label>();
    label->SetTerm("Gallery/Bag");
    EXPECT_EQ(label->Text(), "Bag");
    Localization::SetLanguage(Language::ukrainian);
    EXPECT_EQ(label->Text(), "Торба");
    // A text set by hand cuts the label off from its term, so the next change of language must
    // leave it alone.
    label->SetText("7");
    Localization::SetLanguage(Language::english);
    EXPECT_EQ(label->Text(), "7");
}

}  // namespace
}  // namespace gloam
