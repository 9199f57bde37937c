/*
 * Checks word filtering, purchases and the analytics log through their static calls, on the shared
 * world fixture; only the purchase test needs frames to run.
 */
#include <gmock/gmock.h>

#include "platform/services/analytics.h"
#include "platform/services/word_filter.h"
#include "support/test_store.h"
#include "support/world_test.h"

namespace gloam {

using LocalServicesTest = WorldTest;

// A mask has one star per letter, not per byte, and an underscore ends a word, so "Сука_1" becomes
// "****_1"; "сукно" merely starts alike and passes.
TEST_F(LocalServicesTest, TheFilterFindsWholeWordsInAnyLanguageAndCase) {
    EXPECT_EQ(WordFilter::Mask("Oh SHIT, Сука_1 курва!"), "Oh ****, ****_1 *****!");
    EXPECT_EQ(WordFilter::Mark("an Admin", "<", ">"), "an <Admin>");
    EXPECT_FALSE(WordFilter::Contains("admin", WordFilter::Lists::BadWords));
    EXPECT_FALSE(WordFilter::Contains("Scunthorpe peacock рубля сукно"));
}

// Two frames pass with no handler set, yet the later one must still get "gems", exactly once.
TEST_F(LocalServicesTest, NothingIsSoldWithoutAStoreAndAPurchaseWaitsForItsHandler) {
    EXPECT_FALSE(Purchases::Buy("gems"));
    Purchases::UseStore(std::make_unique<TestStore>("gems"));
    EXPECT_FALSE(Purchases::Buy("other"));
    EXPECT_TRUE(Purchases::Buy("gems"));
    RunFrames(2);
    std::vector<std::string> credited;
    Purchases::OnCompleted([&](const std::string& product) { credited.push_back(product); });
    RunFrames(2);
    EXPECT_THAT(credited, testing::ElementsAre("gems"));
}

// Only the log's end is compared, so whatever precedes the event is free, but the line must be
// written by the time Send returns.
TEST_F(LocalServicesTest, EventsGoToTheLocalLog) {
    Analytics::Send("gameOver", {{"floors", Node::Number(3)}, {"location", Node::Text("crypt")}});
    EXPECT_THAT(files::ReadText(DataFolder() + "/analytics.log"),
                testing::EndsWith(R"("event":"gameOver","parameters":{"floors":3,"location":"crypt"}})"
                                  "\n"));
}

}  // namespace gloam
