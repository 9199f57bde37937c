// Shows a long list of equally high rows in the scroll view of its object, with only the rows in sight alive.
#pragma once

#include "platform/widgets/widget.h"

namespace gloam {

class ScrollView;

class RecyclingList : public Component {
public:
    Ref<SceneObject> row;  // the template
    float rowHeight = 80, spacing = 8;
    Event<Ref<SceneObject>, int> onFill;  // a new or reused row is to show the item with this index

    int Count() const { return count_; }
    // Sets the number of items and fills every live row again.
    void SetCount(int count);
    // The live row of an item, if it has one.
    Ref<SceneObject> RowOf(int index) const;
    // Glides until the top of the item's row is at `place` in the viewport: 0 its top, 1 its bottom.
    void ScrollTo(int index, float seconds = 0, float place = 0);
    Ref<ScrollView> View();

    void OnLateFrame() override;

private:
    struct LiveRow {
        Ref<SceneObject> object;
        int index = -1;
    };

    void ShowRowsInSight();
    void Fill(LiveRow& live, int index);

    int count_ = 0;
    std::vector<LiveRow> rows_;
};

}  // namespace gloam
