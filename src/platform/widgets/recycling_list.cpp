/*
 * Spreads a small pool of row objects over a long list. SetCount sizes the content and refills
 * live rows; ShowRowsInSight frees rows that left the window, reuses them for items that entered
 * it, and instantiates more only when none is idle. An index of -1 marks an idle row.
 */
#include "platform/widgets/recycling_list.h"

#include "platform/widgets/scroll_view.h"

namespace gloam {
namespace {

// Rows kept alive beyond each end of the viewport, so that the pad always has a next one to step to.
constexpr int kSpareRows = 2;

}  // namespace

REFLECT(RecyclingList, Component) {
    FIELDS(row, rowHeight, spacing, onFill);
    // After its scroll view has moved.
    type.Order(2);
}

Ref<ScrollView> RecyclingList::View() {
    return GetComponent<ScrollView>();
}

void RecyclingList::SetCount(int count) {
    count_ = std::max(0, count);
    // Three rows of 80 with a spacing of 8 make 3 * 88 - 8 = 256; an empty list would give -8 and
    // is raised to 0.
    View()->content->height = std::max(0.f, static_cast<float>(count_) * (rowHeight + spacing) - spacing);
    for (LiveRow& live : rows_) {
        if (live.index >= 0 && live.index < count_) Fill(live, live.index);
    }
    ShowRowsInSight();
}

Ref<SceneObject> RecyclingList::RowOf(int index) const {
    const auto found = std::ranges::find(rows_, index, &LiveRow::index);
    // Idle rows share the index -1, so a negative index must find nothing.
    return found == rows_.end() || index < 0 ? nullptr : found->object;
}

void RecyclingList::ScrollTo(int index, float seconds, float place) {
    const float top = static_cast<float>(index) * (rowHeight + spacing);
    View()->GlideTo({0, top - View()->Box()->Size().y * place}, seconds);
    ShowRowsInSight();
}

void RecyclingList::OnLateFrame() {
    ShowRowsInSight();
}

void RecyclingList::ShowRowsInSight() {
    const Ref<Widget> content = View()->content;
    const float pitch = std::max(rowHeight + spacing, 1.f);
    const float shown = View()->Box()->Size().y;
    // The offset may still lie beyond the end after the content has shrunk.
    const float top = Clamp(content->offset.y, 0, std::max(0.f, content->height - shown));
    const int first = std::max(0, FloorToInt(top / pitch) - kSpareRows);
    // With a pitch of 88, a top of 200 and 400 shown, first is 2 - 2 = 0 and end is 7 + 2 = 9.
    const int end = std::min(count_, CeilToInt((top + shown) / pitch) + kSpareRows);

    std::erase_if(rows_, [](const LiveRow& live) { return !live.object; });
    for (LiveRow& live : rows_) {
        if (live.index < first || live.index >= end) live.index = -1;
    }
    for (int index = first; index < end; ++index) {
        if (RowOf(index)) continue;
        const auto idle = std::ranges::find(rows_, -1, &LiveRow::index);
        Fill(idle != rows_.end() ? *idle : rows_.emplace_back(LiveRow{Instantiate(row, content->Owner())}), index);
    }
    // Rows are switched off last, so one that is reused at once is not turned off and on again.
    for (const LiveRow& live : rows_) {
        if (live.index < 0 && live.object->ActiveSelf()) live.object->SetActive(false);
    }
}

void RecyclingList::Fill(LiveRow& live, int index) {
    live.index = index;
    const Ref<Widget> widget = Widget::Of(live.object);
    widget->anchor = Anchor::top_edge;
    widget->height = rowHeight;
    widget->offset = {0, -static_cast<float>(index) * (rowHeight + spacing)};
    live.object->SetActive(true);
    onFill.Invoke(live.object, index);
}

}  // namespace gloam
