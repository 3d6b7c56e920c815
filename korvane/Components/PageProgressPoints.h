#pragma once
// A row of points under _parent, one per page, the current page's showing _positive and the
// others _negative. The points are clones of _pointSource from a record pool; the row is rebuilt
// only when the page or the page count changes.
//   { "type": "PageProgressPoints", "_positive": "sprites/PointOn.asset.json",
//     "_negative": "sprites/PointOff.asset.json", "_parent": "#points",
//     "_pointSource": "templates/Point.template.json" }
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"
#include "korvane/Pooling/ComponentRecordPool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvane::Components {

class PageProgressPoints final : public engine::Component {
public:
    engine::Ref<engine::Sprite> _positive;
    engine::Ref<engine::Sprite> _negative;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::ui::Image> _pointSource;

    // Shows totalCount points with the one at pointIndex marked; nothing happens when both are
    // what is shown already. A negative count shows none; an index outside the row marks none.
    void SetPagesState(std::int32_t pointIndex, std::int32_t totalCount);
    // The points shown, in row order.
    std::vector<engine::ui::Image*> Points() const;

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Pooling::ComponentRecordPool<engine::ui::Image>& Pool();

    std::unique_ptr<Pooling::ComponentRecordPool<engine::ui::Image>> _pool;
    std::int32_t _currrentPointIndex = 0;
    std::int32_t _totalCount = 0;
};

} // namespace korvane::Components
