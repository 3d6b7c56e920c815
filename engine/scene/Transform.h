#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the object's place
// in the hierarchy (parent, ordered children). Every GameObject has exactly one, made with it and
// destroyed with it. World values are computed from the parent chain on each read. Rotations are
// unit quaternions; Euler angles are degrees applied z, then x, then y (engine/math/Rotation.h).
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The numbers are the ones stored in data.
enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    Transform* parent() const { return _parent; }
    // Moves the object under parent (nullptr: to the root of its scene), last among the children.
    // With worldPositionStays the world pose is kept; otherwise the local values are. A child
    // joins its parent's scene. A parent inside this object's own subtree is refused (logged).
    // Notifies OnBeforeTransformParentChanged and OnTransformParentChanged on the object's
    // components and OnTransformChildrenChanged on the old and the new parent's.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return int(_children.size()); }
    // Throws ArgumentOutOfRangeException when index is outside 0..childCount()-1.
    Transform& GetChild(int index) const;
    // A descendant by names separated by '/', "A/B" being child B of child A; nullptr if absent.
    Transform* Find(std::string_view path) const;
    // Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root() const;
    // True for this transform itself too, so "is inside this subtree" needs one call.
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    // The world scale as the product of the scales up the chain (exact without skew).
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World directions of the local +z, +x and +y axes (unit length).
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only: unaffected by scale and position.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale, no position.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // In Space::Self the translation is along the object's own axes (not scaled).
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    // Turns forward() towards the target, with up() as close to worldUp as possible.
    void LookAt(const Transform& target, Vector3 worldUp = Vector3(0, 1, 0));
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3(0, 1, 0));

    // Set by every change of this transform or an ancestor (pose or parent); whoever consumes the
    // changes (physics pushes moved transforms into bodies) clears it.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }
    // Counts the same changes and is never cleared, for consumers that compare versions instead.
    std::uint64_t changeVersion() const { return _changeVersion; }

protected:
    bool CanBeDisabled() const override { return false; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneSystem;

    void MarkChanged();
    std::vector<Transform*>& Siblings() const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    bool _hasChanged = true;
    std::uint64_t _changeVersion = 0;
};

} // namespace engine
