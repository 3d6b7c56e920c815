#pragma once
// Lays a list of items out on pages placed side by side in its content rectangle: each page takes
// as many items as its grid fits, in list order, and the k-th page sits at
// ((offset + page width) × k, 0). Pages are clones of _pageSource from a record pool parented
// under _content; pages already among the group's children when it is created (previews laid
// out in the scene) are switched off then.
//   { "type": "PageGroup", "_pageSource": "templates/ShopPage.template.json",
//     "_content": "#shop/View/Content", "_offset": 40 }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/Components/Page.h"
#include "korvane/Pooling/ComponentRecordPool.h"

#include <concepts>
#include <memory>
#include <span>
#include <vector>

namespace korvane::Components {

class PageGroup final : public engine::Component {
public:
    engine::Ref<Page> _pageSource;
    engine::Ref<engine::ui::RectTransform> _content;
    float _offset = 0;
    // The canvas above the group, found when it is created.
    engine::Ref<engine::ui::Canvas> canvas;

    // The gap between neighbouring pages.
    float Offset() const { return _offset; }
    void SetOffset(float offset) { _offset = offset; }
    engine::ui::RectTransform& ContentRect() const { return *_content; }
    // The pages handed out, in hand-out order (the order they are placed in); none before the
    // group is created.
    std::vector<Page*> ActivePages() const;
    // The same count without gathering the pages (the scroller asks every frame).
    int ActivePagesCount() const;

    // Gives back every page, then fills pages from the pool with the items in order and places
    // them. An empty list leaves no page.
    template <std::derived_from<engine::Component> T> void SetContent(std::span<T* const> list) {
        ReleasePages();
        int index = 0;
        while (index < int(list.size())) TakePage().SetContent(list, index);
        AlignPages();
    }
    template <std::derived_from<engine::Component> T> void SetContent(const std::vector<T*>& list) {
        SetContent(std::span<T* const>(list));
    }
    // Places the k-th active page at ((offset + its width) × k, 0).
    void AlignPages();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Pooling::ComponentRecordPool<Page>& Pool();
    void ReleasePages();
    Page& TakePage();

    std::unique_ptr<Pooling::ComponentRecordPool<Page>> _pagesPool;
};

} // namespace korvane::Components
