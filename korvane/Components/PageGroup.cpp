#include "korvane/Components/PageGroup.h"

#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

void PageGroup::Awake() {
    engine::ui::RectTransform::Of(gameObject());
    canvas = GetComponentInParent<engine::ui::Canvas>(true);
    Pool();
    // Pages laid out in the scene (previews) are not the pool's: it refuses instances it did not
    // make, so they are switched off, as a page given back would be, and the pool clones its own.
    for (Page* page : GetComponentsInChildren<Page>(true)) page->gameObject().SetActive(false);
}

void PageGroup::OnDestroy() {
    // The pages die with the group; destroying them here also keeps the pool from reporting
    // pages that were never given back.
    if (_pagesPool) _pagesPool->Clear();
}

Pooling::ComponentRecordPool<Page>& PageGroup::Pool() {
    if (!_pagesPool)
        _pagesPool = std::make_unique<Pooling::ComponentRecordPool<Page>>(*_pageSource,
                                                                          &_content->transform());
    return *_pagesPool;
}

std::vector<Page*> PageGroup::ActivePages() const {
    std::vector<Page*> pages;
    if (!_pagesPool) return pages;
    for (const auto& page : _pagesPool->ActiveElements()) pages.push_back(&*page);
    return pages;
}

int PageGroup::ActivePagesCount() const {
    return _pagesPool ? int(_pagesPool->ActiveElements().size()) : 0;
}

void PageGroup::ReleasePages() { Pool().ReleaseAll(); }

Page& PageGroup::TakePage() { return Pool().Get(); }

void PageGroup::AlignPages() {
    const std::vector<Page*> pages = ActivePages();
    for (std::size_t k = 0; k < pages.size(); ++k) {
        engine::ui::RectTransform& page = pages[k]->rectTransform();
        page.SetAnchoredPosition({(_offset + page.rect().width) * float(k), 0});
    }
}

void PageGroup::Reflect(engine::Reflector& r) {
    r.Field("_pageSource", _pageSource);
    r.Field("_content", _content);
    r.Field("_offset", _offset);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::PageGroup, engine::Component, Components);
