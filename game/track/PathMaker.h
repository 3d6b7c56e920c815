#pragma once
// Fills a Path from a track laid out as pieces under one parent: GetPoints collects the pieces'
// marker objects whose names are white-listed, MakePath lays evenly spaced points between them.
// Editor operations: nothing calls them while the game runs.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"

#include <string>
#include <vector>

namespace game {

class PathMaker final : public engine::Component {
public:
    engine::Ref<korvane::Core::Path> _path;
    engine::Ref<engine::Transform> _tracks;
    float _stepDistance = 5;
    std::vector<std::string> _whiteListPointsNames;
    std::vector<engine::Ref<engine::Transform>> _trackPoints;

    // Appends, in hierarchy order, every grandchild of _tracks named in _whiteListPointsNames
    // (the list is not cleared first).
    void GetPoints();
    // Replaces the path's points: the first marker twice (the leading control point), points at
    // most _stepDistance apart up to each next marker, the last marker once more (the trailing
    // control point), placed at the markers' world positions. Throws InvalidOperationException,
    // leaving the path as it was, when there are no markers or _stepDistance is not positive.
    void MakePath();

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
