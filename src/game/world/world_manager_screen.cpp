/*
 * Draws the map and the details of the selected card, and turns buttons and gamepad presses into
 * actions. BuildScreen binds the cards first and then draws the details. After that a choice goes
 * through ButtonLocation, which sets locationIndex and has DrawDetails redraw everything that
 * depends on it. OnFrame polls the gamepad and calls the same handlers as the buttons on the
 * screen, unless a panel covers the map or the scene is being left.
 */
#include "game/ai/bosses/boss_ai.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/fading.h"
#include "game/core/texts.h"
#include "game/economy/money_gems_panel.h"
#include "game/player/key_binding.h"
#include "game/saving/backend_login.h"
#include "game/ui/menu_tools.h"
#include "game/ui/records_screen.h"
#include "game/ui/tip_on_select.h"
#include "game/world/bestiary_ui.h"
#include "game/world/card_progress.h"
#include "game/world/locations_class.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/world_manager.h"
#include "game/world/world_map_tabs.h"
#include "platform/render/sprite.h"
#include "platform/services/game_services.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// These are indexes into locationsList, so they have to be changed along with the order of the
// cards.
constexpr std::array kCoopCards{1, 2, 5};
constexpr std::array kRatedCards{1, 2, 5, 7, 9, 12, 14, WorldManager::kTowerCard};
constexpr float kScrollTenths = 10;
// The share of the remaining way covered per second: at 60 frames a second, each frame closes 5 /
// 60, or about a twelfth, of the gap.
constexpr float kScrollRate = 5;
// Each step covers only a part of the gap, so the scroll needs a distance at which it counts as
// arrived.
constexpr float kScrollArrival = 0.001f;
// Above the foot of the story's sheet.
constexpr float kPriceFrameY = 107;
constexpr float kPriceFrameHeight = 52;

std::string RatingCaption(const LocationsClass& card) {
    // The tower has a key of its own, while other cards use their place's name, as in
    // "crypt_score".
    const int best = Prefs::GetInt(card.IsTower() ? "tower_score" : EnumName(card.location) + "_score");
    std::string caption = LocalizeUpper("UI/Words/Rating");
    if (best <= 0) return caption;
    return Format("{0} <color=orange>({1}: {2})</color>", caption, Localize("UI/Words/Record"), AmountText(best));
}

}  // namespace

void WorldManager::BuildScreen() {
    UpdateWorld();
    DrawDetails();
    tabs->UpdateScreen();
    menu::Show(TutButton, false);
    menu::Show(TutorialWarning, false);
    for (const Ref<SceneObject>& button : {bestiaryButton1, bestiaryButton2}) {
        menu::Show(button, Prefs::GetInt("bld_bestiary") > 0);
    }
    GetComponent<FadeGroup>()->alpha = 1;
}

// Binds every card, shows the opened ones and counts them. The count is added to and not reset, so
// this belongs to building the screen and not to redrawing it.
void WorldManager::UpdateWorld() {
    // The last button is left out of both numbers: with 16 buttons the total reads 15, and opening
    // the last card does not raise the count.
    const int countable = Count(worldButtons) - 1;
    for (int i = 0; i < Count(locationsList); ++i) {
        LocationsClass& card = *locationsList[i];
        card.Init(i);
        BindCard(i);
        if (card.Opened()) {
            CreateChildImage(worldButtons[i]->Owner(), card.icon);
            count += i < countable;
        } else {
            menu::Show(card.iconImage, false);
            menu::Show(worldButtons[i], false);
        }
    }
    locationsCounter->SetText(
        Format("{0} {1} {2} {3}", Localize("UI/Words/LocationsFound"), count, Localize("UI/Words/ofCount"), countable));
}

void WorldManager::BindCard(int index) {
    const Ref<LocationsClass> card = locationsList[index];
    // The offset is measured from the middle of the map: 250 up on a map 1000 high gives 0.5 +
    // 0.25 = 0.75, which is passed on as 7.5 tenths. A card beyond the edge is clamped to it.
    const float height = 0.5f + card->GetComponent<Widget>()->offset.y / locationsButtonsRoot->height;
    card->GetComponent<Button>()->onClick.Listen(this, [this, index] { ButtonLocation(index); });
    card->GetComponent<EventTrigger>()->onSelect.Listen(
        this, [this, height] { GamepadSelectLocation(Clamp01(height) * kScrollTenths); });
}

void WorldManager::CreateChildImage(Ref<SceneObject> parent, Shared<Sprite> icon) {
    // The button's object must also carry a LocationsClass, since the image is reached through it.
    Image& image = *parent->GetComponent<LocationsClass>()->iconImage;
    // Without an icon the image is made transparent, so that its old sprite does not show.
    image.color = icon ? menu::Grey(0.8f, 0.8f) : colors::kClear;
    if (icon) image.sprite = icon;
}

void WorldManager::UpdateMoney() {
    maxCoins->SetText(AmountText(Prefs::GetInt("money")));
    maxGems->SetText(AmountText(Prefs::GetInt("gems")));
}

void WorldManager::DrawDetails() {
    const LocationsClass& card = Card();
    UpdateMoney();
    Icon->sprite = Icon2->sprite = card.icon;
    // The boss level is written only from the second level on.
    locationTitle->SetText(card.Name() + (card.BossLevel() > 1 ? BossAI::LvlStr(card.BossLevel()) : ""));
    locationDesc->SetText(card.Description());
    locationPrice->SetText(card.Price());
    locationTitle2->SetText(ProgressTitle());
    selectionMark->offset = card.GetComponent<Widget>()->offset;
    UpdateGamepadSettings();
    DrawButtons();
    Widget& priceFrame = *Widget::Of(locationPrice->Owner());
    priceFrame.offset.y = kPriceFrameY;
    priceFrame.height = kPriceFrameHeight;
}

std::string WorldManager::ProgressTitle() const {
    const std::string cleared = Localize("UI/ResultLines/FloorCleared");
    const CardProgress progress = Progress();
    // Without a kept run the title shows the card's record instead of the progress of the run.
    if (!progress.HasKeptRun()) return Format("{0}\n({1}: {2})", Card().Name(), cleared, Card().Record());
    const int skipped = progress.StartOffset();
    // With 3 floors cleared and 5 skipped it reads "3+5". The orange is closed before the yellow
    // part and opened again for the last bracket.
    return Format("{0}\n<color=orange>({1}: {2}</color>{3}<color=orange>)</color>", Card().Name(), cleared,
                  progress.Cleared(), skipped > 0 ? Format("<color=yellow>+{0}</color>", skipped) : "");
}

void WorldManager::DrawButtons() {
    const LocationsClass& card = Card();
    const bool allowsCoop = Contains(kCoopCards, locationIndex) && !KeyBinding::IsSplitScreen();
    CoopButton->SetActive(card.Endless);
    // The button is visible on every endless card but can be pressed only where co-op is allowed,
    // and its tip is enabled exactly when it cannot.
    CoopButton->GetComponent<Button>()->interactable = allowsCoop;
    CoopButton->GetComponent<TipOnSelect>()->SetEnabled(!allowsCoop);

    const bool continues = card.Endless && !card.BossArena && Progress().CanContinue();
    btn_Next->interactable = true;
    btn_Next->GetComponentInChildren<Label>()->SetText(
        continues ? Format("<size=24>{0}\n</size>", LocalizeUpper("UI/Warning/Continue"))
                  : LocalizeUpper("UI/Words/Start"));

    but_rating->SetActive(card.Endless);
    but_rating->GetComponent<Image>()->color = menu::Grey(0.27f);
    // The button has just been switched off for cards that are not endless, and its label would
    // not be found without including inactive objects.
    but_rating->GetComponentInChildren<Label>(Inactive::Include)->SetText(RatingCaption(card));
}

void WorldManager::ButtonLocation(int index) {
    // The index is first brought into range, and then a hidden card gives way to the nearest shown
    // one before it: if 5 and 6 are hidden, choosing 6 selects 4. Card 0 is the last resort.
    locationIndex = Clamp(index, 0, Count(locationsList) - 1);
    while (locationIndex > 0 && !locationsList[locationIndex]->Owner()->ActiveSelf()) --locationIndex;
    KeyBinding::Vibrate(0.4f, 0.1f, true);
    DrawDetails();
    // The open tab is kept only for endless cards other than the tower. The others go back to the
    // first tab.
    tabs->SelectTab(Card().Endless && !Card().IsTower() ? static_cast<int>(tabs->tab()) : 0);
    menu::Play(sfx_selectLocation);
}

void WorldManager::GamepadShowLocation(int index) {
    ButtonLocation(index);
}

void WorldManager::UpdateGamepadSettings() {
    Selection::Set(Card().Owner());
}

void WorldManager::GamepadSelectLocation(float yPos) {
    if (!KeyBinding::UsesGamepad()) return;
    // An earlier scroll still on its way would pull the bar toward another card. This ends every
    // routine of this component, so a new kind of routine here would be ended too.
    StopAllRoutines();
    Start(VerticalLerp(yPos / kScrollTenths));
}

// The bar is read again each frame, so that a drag in between is followed rather than undone.
Routine WorldManager::VerticalLerp(float yPos) {
    for (;;) {
        co_await EndOfFrame();
        const float value = VerticalMap->Value();
        if (std::abs(value - yPos) <= kScrollArrival) co_return;
        VerticalMap->SetValue(Lerp(value, yPos, Time::Delta() * kScrollRate));
    }
}

void WorldManager::ToggleHideLocations() {
    showLocations = !showLocations;
    menu::Show(locationsButtonsRoot, showLocations);
    hideLocationsButton->Owner()->Child(0)->GetComponent<Image>()->color = menu::Grey(showLocations ? 1 : 0.5f);
}

void WorldManager::ShowBestiary(bool show) {
    // While the bestiary is open, the gamepad must not move onto the buttons behind it.
    for (const Ref<LocationsClass>& card : locationsList) menu::SetNavigable(card->GetComponent<Button>(), !show);
    for (const Ref<SceneObject>& button : {bestiaryButton1, bestiaryButton2}) {
        menu::SetNavigable(button->GetComponent<Button>(), !show);
    }
    for (const Ref<Button>& button : tabs->FloorButtons()) menu::SetNavigable(button, !show);
    // On closing, the selection returns to the bestiary button that belongs to the open tab.
    if (!show) Selection::Set(tabs->tab() == WorldMap_Tabs::tabs::location ? bestiaryButton1 : bestiaryButton2);
    if (const Ref<BestiaryUI> bestiary = BestiaryUI::Instance)
        show ? bestiary->ShowBestiary() : bestiary->HideBestiary();
}

void WorldManager::ShowLobby() {
    if (NetworkConnectManager::Instance) NetworkConnectManager::Instance->Btn_ShowLobby();
}

void WorldManager::ShowLocationRating() {
    menu::Play(ClickSFX);
    // The board is asked for only after signing in, and LoadScoreGP takes the card that is
    // selected at that moment.
    leadsGO->AfterSignIn([this] { LoadScoreGP(); });
}

void WorldManager::LoadScoreGP() {
    // A card that is not in the list opens no board.
    if (Contains(kRatedCards, locationIndex)) leadsGO->ShowLeaderboard("board_" + EnumName(Card().location));
}

void WorldManager::HideLocationRation() {
    leadsGO->Close();
}

// A new panel that lies over the map has to be added here, or OnFrame would go on acting on the
// map beneath it.
bool WorldManager::IsCovered() const {
    return BestiaryUI::IsOpen() || menu::IsShown(tower->panel) || NetworkConnectManager::IsShowed() ||
           (BackendLogin::Instance && menu::IsShown(BackendLogin::Instance->WarningGo)) || MoneyGemsPanel::isShowed() ||
           leadsGO->IsOpen();
}

void WorldManager::OnFrame() {
    if (IsCovered() || Fading::Instance->IsLeaving()) return;
    const InputDataTriggers& pressed = menu::Pressed();
    const bool pad = KeyBinding::UsesGamepad();
    // With the cards hidden, the first press brings them back, and only the next one leaves the
    // map.
    if (pad && pressed.Btn_B.triggered && btn_Back->interactable) showLocations ? ButBack() : ToggleHideLocations();
    if (pad && pressed.Btn_Start.triggered && menu::CanPress(btn_Next)) ButStartGame();
    if (pressed.Btn_Select.triggered) ToggleHideLocations();
    // Tested as a pair, so that pressing both in one frame opens only the lobby.
    if (pressed.Btn_Y.triggered && menu::CanPress(CoopButton->GetComponent<Button>())) {
        ShowLobby();
    } else if (pressed.Btn_X.triggered && menu::CanPress(but_rating->GetComponent<Button>())) {
        ShowLocationRating();
    }
    // A gamepad has nothing to move from once the selection is lost, so it is put back on the
    // selected card.
    if (pad && menu::SelectionIsLost()) UpdateGamepadSettings();
}

}  // namespace gloam
