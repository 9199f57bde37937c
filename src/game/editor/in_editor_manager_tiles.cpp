/*
 * Runs the tile palette, the brush size and painting by mouse. The wall or floor mode filters
 * tilesList into sortedList_, whose indexes match tileButtons_, and SelectTile and SwitchBrushSize
 * keep DrawedTile and the size usable together. A press in PaintWithMouse records one draw
 * command, later cells extend it, and EndStroke closes it.
 */
#include "game/editor/dv_editor.h"
#include "game/editor/editor_controls.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

using BrushTypes = InEditor_System::BrushTypes;

void InEditor_Manager::ChangeTilesMod(bool walls) {
    wallsMode_ = walls;
    editor_controls::Highlight(tileBtnMod_floor, !walls);
    editor_controls::Highlight(tileBtnMod_walls, walls);
    for (const auto& floorsOnly : {tileLayerBtnRoot, tgl_drawOverOtherLayers->Owner(), tgl_drawOverWalls->Owner()}) {
        floorsOnly->SetActive(!walls);
    }
    // Needs wallsMode_ to be set already, since it filters by it. The choice is cleared afterwards
    // because the old index means nothing in the new list.
    GenerateTileButtons();
    SelectTile(-1);
}

void InEditor_Manager::GenerateTileButtons() {
    DestroyChildsAfter(TileButtonParent, 0);
    tileButtons_.clear();
    sortedList_ = tilesList;
    std::erase_if(sortedList_, [this](const Shared<InEditor_Tile>& tile) { return tile->IsWall() != wallsMode_; });
    for (int i = 0; i < Count(sortedList_); ++i) {
        const Ref<Button> button = Instantiate(TileButtonPrefab, TileButtonParent);
        editor_controls::ShowIcon(button->Owner(), *sortedList_[i]);
        button->GetComponent<Image>()->color = sortedList_[i]->IsWall() ? colors::kWhite : colors::kGrey;
        button->Owner()->SetName("Pick_" + sortedList_[i]->AssetName());
        button->onClick.Listen(this, [this, i] { SelectTile(i); });
        tileButtons_.push_back(button);
    }
}

void InEditor_Manager::SelectTile(int index) {
    DV_Editor::Log(Format("Select Tile Button: [{0}]", index));
    const bool fromPalette = HasIndex(sortedList_, index);
    // Choosing the tile in hand again puts it down, as does an index outside the list.
    DrawedTile = fromPalette && sortedList_[index] != DrawedTile ? sortedList_[index] : nullptr;
    // A choice from the palette marks its button; a tile dropped in any other way must not stay marked either.
    if (fromPalette || std::ranges::any_of(tileButtons_, [this](const Ref<Button>& button) {
            return button->GetComponent<Image>()->sprite == btnImage_selected;
        })) {
        MarkChosenTile();
    }
    if (!DrawedTile) {
        // The brush follows the tile: none in hand switches it off, while a chosen tile turns the
        // eraser back into the paint brush and gives a disabled brush the first size.
        SwitchBrushSize(-1);
    } else if (InEditor_System::Instance->BrushType() == BrushTypes::Eraser) {
        InEditor_System::Instance->Btn_ChangeBrushType(0);
    } else if (brushSize_ == BrushSizes::_disabled) {
        SwitchBrushSize(0);
    }
    UpdateCursorIndicator();
}

void InEditor_Manager::TakeTile(Shared<InEditor_Tile> tile) {
    if (currentTab_ != Tabs::Tiles) return;
    // The mode change rebuilds sortedList_, so the index is looked up only afterwards. It also
    // empties DrawedTile, without which taking the tile already in hand would put it down. The
    // parameter is a copy, so it outlives that reset.
    ChangeTilesMod(tile->IsWall());
    SelectTile(IndexOf(sortedList_, tile));
}

// With no tile in hand every button is lit, otherwise only the chosen one.
void InEditor_Manager::MarkChosenTile() {
    for (int i = 0; i < Count(tileButtons_); ++i) {
        const bool chosen = DrawedTile && sortedList_[i] == DrawedTile;
        const Ref<Image> frame = tileButtons_[i]->GetComponent<Image>();
        frame->color = chosen || !DrawedTile ? colors::kWhite : colors::kGrey;
        frame->sprite = chosen ? btnImage_selected : btnImage_default;
    }
}

void InEditor_Manager::SwitchBrushSize(int index) {
    Log::Info("SwitchBrushSize : {0}", index);
    // Asking for the active size switches the brush off: size 2 while 2 is active becomes -1.
    if (index == static_cast<int>(brushSize_)) index = -1;
    brushSize_ = static_cast<BrushSizes>(index);
    editor_controls::HighlightOnly(brushButtons, index);
    UpdateBrush(0);
    if (index < 0 || DrawedTile) return;
    // The tile only makes the brush usable; asking for the eraser must not end in the paint brush.
    DrawedTile = sortedList_.at(0);
    MarkChosenTile();
    UpdateCursorIndicator();
}

void InEditor_Manager::BuildTilePreview() {
    if (brushSize_ == BrushSizes::_disabled) return;
    // Uses the same offsets as the draw command, so the preview matches the cells it will cover.
    for (const Vec2i offset : Command_DrawTile::BrushOffsets(BrushSide())) {
        Instantiate(brushPrefab, brushParent)->SetLocalPosition(offset.ToVec2());
    }
}

void InEditor_Manager::PaintWithMouse() {
    const Vec2i cell = RoundToCell(editor_controls::MouseInWorld());
    UpdateBrushPosition(cell.ToVec2(), false);
    if (Pointer::IsOverWidget()) return;

    const BrushTypes type = InEditor_System::Instance->BrushType();
    if (Input::WentDown(MouseButton::left) && type != BrushTypes::Fill) {
        // A new press while a stroke is still open closes that one first, so each press has its
        // own command.
        if (stroking_) EndStroke();
        Record(
            std::make_unique<Command_DrawTile>(cell, BrushSide(), type == BrushTypes::Eraser ? tileEmpty : DrawedTile));
        stroking_ = true;
    }
    // A cell is handled once while the mouse rests on it: (2, 3), (2, 3), (3, 3) gives two
    // updates. Outside a stroke lastPainted_ is left untouched.
    if (!stroking_ || std::exchange(lastPainted_, cell) == cell) return;
    // The newest command must still be this stroke's; with another kind recorded in between, the
    // cast throws.
    dynamic_cast<Command_DrawTile&>(*commands_.back()).UpdateData(cell, BrushSide());
    Command_ExecuteLast();
}

void InEditor_Manager::EndStroke() {
    stroking_ = false;
    // Without this, a new stroke starting on the cell painted last would skip it.
    lastPainted_.reset();
    ListLastCommand();
    // Done once per stroke, not for each cell.
    InEditor_System::Instance->UpdateLight();
}

}  // namespace gloam
