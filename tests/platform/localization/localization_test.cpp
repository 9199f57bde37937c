/*
 * Checks that texts follow the current language, that missing terms stay quiet and that parameters
 * fill their slots. The language is shared state in Localization, so the language tests set a code
 * before they compare.
 */
#include "platform/localization/localization.h"

#include "platform/localization/text_parameters.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class LocalizationTest : public WorldTest {
protected:
    LocalizationTest() { AddContent("TextTable test_texts: {terms: {Test/Sword: [sword, меч, шабля]}}"); }
};

TEST_F(LocalizationTest, TextsFollowTheLanguage) {
    const LocalizedString sword = ReadAs<LocalizedString>(Node::Plain("Test/Sword"));
    // One string, read once, must serve three languages in turn; an unknown code such as tlh gives
    // the term's first text.
    for (const auto& [code, text] : {std::pair{"ru", "меч"}, {"uk", "шабля"}, {"tlh", "sword"}}) {
        const int revision = Localization::Revision();
        Localization::SetLanguageCode(code);
        EXPECT_EQ(sword.Text(), text);
        EXPECT_NE(Localization::Revision(), revision);
    }
}

TEST_F(LocalizationTest, ThousandsAreGroupedAsTheLanguageWritesThem) {
    for (const auto& [code, grouped] :
         {std::pair{"ru", "1\u00a0234\u00a0567"}, {"uk", "1\u00a0234\u00a0567"}, {"en", "1,234,567"}}) {
        Localization::SetLanguageCode(code);
        EXPECT_EQ(Format("{0:0,0}", 1234567), grouped) << code;
        EXPECT_EQ(Format("{0:0,0}", 999), "999") << code;
    }
}

TEST_F(LocalizationTest, AMissingTermIsEmptyAndWarnsOnce) {
    EXPECT_FALSE(Localization::Has("Test/Axe"));
    // The repeat and the empty term add no warning of their own, so three lookups leave one.
    EXPECT_EQ(Localization::Get("Test/Spear") + Localization::Get("Test/Spear") + Localization::Get(""), "");
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(LocalizationTest, ParametersFillTheirSlotsOnce) {
    const Ref<TextParameters> parameters = Make<TextParameters>();
    parameters->Set("WHO", "nobody");
    parameters->Set("WHO", "{[WHAT]}");
    parameters->Set("WHAT", "Test/Sword", true);
    // WHO's second value goes in but is not scanned again, so its {[WHAT]} stays. The true flag
    // makes WHAT a term; the unset WHEN and stray brackets are left as written.
    EXPECT_EQ(parameters->Fill("]} {[WHO]} took {[{[WHAT]} {[WHEN]}{["), "]} {[WHAT]} took {[sword {[WHEN]}{[");
}

}  // namespace
}  // namespace gloam
