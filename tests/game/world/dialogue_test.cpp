/*
 * Plays conversations through key and pad presses of a hero standing beside a speaker, and checks
 * the dialogue window, the trader's stored mood, the saving of lines and the tutorial popup.
 * Meet() builds the speaker from the named templates and starts the game. AwaitAnswers() then
 * waits until the window offers its buttons, and its result has to be checked, since the wait can
 * end without them.
 */
#include "game/player/control_test.h"
#include "game/world/dialogue_node.h"
#include "game/world/dialogue_system.h"
#include "game/world/npc.h"
#include "game/world/tutorial/tutorial_manager.h"

namespace gloam {
namespace {

class DialogueTest : public ControlTest {
public:
    Ref<NPC> Meet(std::string_view bases, InputTypes input = InputTypes::PC) {
        // The pad is plugged in before Begin starts the game with it as the input.
        if (input == InputTypes::GAMEPAD) pad = VirtualInput::PlugPad();
        // Without their services, which would answer the use key first from this near.
        AddContent(Format("template speaker: {{base: [{0}], children: {{Talk: {{base: use_talk}}, {1}}}}}", bases,
                          "Trade: remove, Craft: remove"));
        Begin(input);
        const Ref<NPC> speaker = Spawn<NPC>("speaker", kCentre + Vec2(1, 0));
        RunFor(0.2f);
        return speaker;
    }
    bool AwaitAnswers() {
        return RunUntil([] { return !Window().currentButtons.empty(); });
    }
    static DialogueSystem& Window() { return *DialogueSystem::Instance; }
    static std::string Line() { return Window().currentNode->AssetName(); }
};

TEST_F(DialogueTest, AnAnsweredGreetingGivesWayToSmallTalk) {
    const Ref<NPC> trader = Meet("_Trader, trader_talk");
    Tap(Key::e);
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_NE(Window().NPC_Text->Text().find("Warrior"), std::string::npos);
    Tap(Key::digit3);
    EXPECT_EQ(Line(), "trader_hello");
    Tap(Key::digit1);
    EXPECT_EQ(Line(), "trader_how");
    ASSERT_TRUE(AwaitAnswers());
    Tap(Key::digit2);
    EXPECT_FALSE(Window().show);

    Tap(Key::e);
    ASSERT_TRUE(Window().show) << "he is offered again without the hero stepping away";
    EXPECT_TRUE(Contains(trader->RandomNodes, Window().currentNode));
    // The speaker stands 1 to the right of the centre, so this puts the hero 2.5 away, far enough
    // to end the talk.
    hero->Owner()->SetPosition(kCentre - Vec2(1.5f, 0));
    RunFor(0.1f);
    EXPECT_FALSE(Window().show);
    EXPECT_FALSE(Cameras().dialogueOffset);
}

TEST_F(DialogueTest, ThePadFinishesTheLineAndChoosesAmongTheOfferedAnswers) {
    Prefs::SetInt("bld_campForge", 2);
    Meet("NPC_Blacksmith, smith_talk", InputTypes::GAMEPAD);
    Tap(pad, PadControl::a);
    RunFor(0.3f);
    Tap(pad, PadControl::a);
    RunFor(0.1f);
    ASSERT_EQ(Count(Window().currentButtons), 2) << "the question about the ruined forge is left out";
    // With two answers, three steps down from the first end on the second, whether the choice
    // wraps round or stops at the end.
    for (int step = 0; step < 3; ++step) Tap(pad, PadControl::dpadDown);
    Tap(pad, PadControl::a);
    EXPECT_FALSE(Window().show);
    EXPECT_FALSE(Prefs::HasKey("met_smith"));
}

TEST_F(DialogueTest, AFirstNodeWithoutAnswersOpensNothing) {
    const Ref<NPC> mentor = Meet("NPC_Mentor, mentor_talk");
    mentor->NodesList = {MakeAsset<DialogueNode>()};
    Window().StartDialogue({}, hero);
    EXPECT_EQ(Window().target, mentor);
    EXPECT_FALSE(Window().show);
}

TEST_F(DialogueTest, TheTradersAngerStaysInItsRangeUntilHeIsKilled) {
    const Ref<NPC> trader = Meet("_Trader");
    // The value stays within 0 to 10, so raising 10 and lowering 0 change nothing. The -1 that the
    // trader's death stores is outside that range, and neither call moves it.
    for (const auto& [before, increase, after] :
         {std::tuple(0, true, 1), {10, true, 10}, {3, false, 2}, {0, false, 0}, {-1, true, -1}, {-1, false, -1}}) {
        Prefs::SetInt("tragerAngry", before);
        trader->Trader_AngryPrices(increase);
        EXPECT_EQ(Prefs::GetInt("tragerAngry"), after) << before;
    }
    Prefs::SetInt("tragerAngry", 4);
    trader->OnDie();
    EXPECT_EQ(Prefs::GetInt("tragerAngry"), -1);
}

TEST_F(DialogueTest, ALineSurvivesItsFile) {
    DialogueNode line;
    // The file is named after the English line with the slash made an underscore, so this one
    // stays inside its folder. The Russian text has tags and an entity, which must come back as
    // typed and not decoded.
    line.dialogueEN = "../up";
    line.dialogueRU = "<b>Да</b> &lt;";
    files::MakeFolder(DataFolder() + "/DialoguesData");
    DialogueNode::Save(line, "/DialoguesData/");
    EXPECT_EQ(DialogueNode::Load(".._up.xml")->dialogueRU, line.dialogueRU);
}

TEST_F(DialogueTest, AOneShotPopupStopsTheGameOnce) {
    Prefs::SetInt("lang", 1);
    AddContent(R"(template popup:
                    base: ui_label
                    Animator: {graph: ui_popup}
                    TutorialManager: {tutorialTextObj: ., tuts: [{tutID: traps, tutTexts: [one, two]}]})");
    const Ref<TutorialManager> popup = Spawn<TutorialManager>("popup");
    popup->ShowTutorial("traps");
    popup->TutorialTap();
    popup->ChangeText();
    EXPECT_EQ(popup->tutorialTextObj->Text(), "two");
    EXPECT_EQ(Time::Scale(), 0);
    popup->TutorialTap();
    // One popup was already shown and the other id has no entry in tuts; neither may stop the game
    // again.
    for (const char* id : {"traps", "unknown"}) popup->ShowTutorial(id);
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace gloam
