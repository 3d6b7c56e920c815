/*
 * Stores a local position, rotation and scale per node and works out world values on demand by
 * recursing up the parent chain, so a read costs more the deeper the node is. Setters for world
 * values convert into the parent's space first and store the local result. Pose writes end in
 * MarkChanged, which reaches the whole subtree. Reparenting is bracketed by the SceneSystem's
 * ParentChanging and ParentChanged, and a sibling move is reported to it as a change of hierarchy
 * order.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneSystem.h"

#include <algorithm>

namespace engine {

namespace {
// A parent scale this close to zero can't be divided out; the child keeps its old local scale
// on that axis.
constexpr float kScaleEpsilon = 1e-12f;
} // namespace

// A root is ordered in its scene's root list. The result depends on _parent, so SetParent must
// fetch the old list before it reassigns that field.
std::vector<Transform*>& Transform::Siblings() const {
    return _parent ? _parent->_children : gameObject()._scene->roots;
}

// Descendants are marked too: their local values stay the same, but their world pose derives from
// this one.
void Transform::MarkChanged() {
    _hasChanged = true;
    ++_changeVersion;
    for (Transform* child : _children) child->MarkChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again keeps the sibling position and sends no notifications.
    if (parent == _parent) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A
    // cycle would leave the upward walks without an end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Can't make '" + parent->name() + "' the parent of '" + name() +
                       "': it is inside that object's own hierarchy.",
                   this);
        return;
    }
    SceneSystem::Current().ParentChanging(*this);
    // The world pose has to be read while the old parent is still linked; these getters go through
    // _parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    Transform* oldParent = _parent;
    _parent = parent;
    // The transform joins as the last sibling. When detached, it becomes the last root of the
    // scene its object is already in.
    if (parent)
        parent->_children.push_back(this);
    else
        gameObject()._scene->roots.push_back(this);

    // Otherwise the local values stay untouched, and the object takes up the same offset relative
    // to its new parent.
    if (worldPositionStays) {
        if (parent) {
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = Normalized(Inverse(parent->rotation()) * worldRotation);
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3 on that axis.
            const Vector3 parentScale = parent->lossyScale();
            for (int axis = 0; axis < 3; ++axis)
                if (std::abs(parentScale[axis]) > kScaleEpsilon)
                    _localScale[axis] = worldScale[axis] / parentScale[axis];
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    MarkChanged();
    // Comes last, so that whatever reacts to the move sees the new links and the final pose.
    SceneSystem::Current().ParentChanged(*this, oldParent);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw ArgumentOutOfRangeException("Transform child out of bounds", "index");
    return *_children[std::size_t(index)];
}

// Descends one level per segment, looking at direct children only; the first sibling with the name
// wins, and the search doesn't go back to try another. An empty path returns this transform, and
// "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    // Never below 0, since the transform is in its own sibling list; the clamp relies on that.
    const int last = int(siblings.size()) - 1;
    index = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (current == index) return;
    // The index is the final place, counted after removal: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, this);
    SceneSystem::Current().NoteHierarchyMoved();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(int(Siblings().size()) - 1); }

Transform& Transform::root() const {
    const Transform* top = this;
    while (top->_parent) top = top->_parent;
    return const_cast<Transform&>(*top);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkChanged();
}

Vector3 Transform::position() const {
    return _parent ? MultiplyPoint3x4(_parent->localToWorldMatrix(), _localPosition)
                   : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    _localPosition = _parent ? MultiplyPoint3x4(_parent->worldToLocalMatrix(), position) : position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = Normalized(rotation);
    MarkChanged();
}

// Normalizing at each level keeps rounding errors from building up along a deep chain.
Quaternion Transform::rotation() const {
    return _parent ? Normalized(_parent->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products depend on order.
    _localRotation = Normalized(_parent ? Inverse(_parent->rotation()) * rotation : rotation);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkChanged();
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it only
// approximates what the matrix does.
Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::localEulerAngles() const { return EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }

// One mark for both halves: the physics world sets the pose of every moved body each step, and
// every mark walks the body's whole subtree (a battery's four drawn parts).
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    _localPosition = _parent ? MultiplyPoint3x4(_parent->worldToLocalMatrix(), position) : position;
    _localRotation = Normalized(_parent ? Inverse(_parent->rotation()) * rotation : rotation);
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Stored without a mark of its own, because SetLocalRotation marks the subtree once for both
    // values.
    _localPosition = position;
    SetLocalRotation(rotation);
}

Vector3 Transform::forward() const { return rotation() * Vector3Forward(); }
Vector3 Transform::right() const { return rotation() * Vector3Right(); }
Vector3 Transform::up() const { return rotation() * Vector3Up(); }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = TRS(_localPosition, _localRotation, _localScale);
    // The parent's matrix stands on the left, so a point passes through this node's transform
    // first and then through each ancestor's.
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return Inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 point) const {
    return MultiplyPoint3x4(localToWorldMatrix(), point);
}
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return MultiplyPoint3x4(worldToLocalMatrix(), point);
}
// Directions are only rotated and keep their length. For a root scaled by 2, a unit direction
// stays 1 long, while TransformVector makes it 2 and TransformPoint also adds the position.
Vector3 Transform::TransformDirection(Vector3 direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(Vector3 vector) const {
    return MultiplyVector(localToWorldMatrix(), vector);
}
Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return MultiplyVector(worldToLocalMatrix(), vector);
}

// Self turns the offset by this rotation but doesn't scale it, so a length of 1 moves the object
// one world unit.
void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

// Multiplying on the right turns about the object's own axes; multiplying the world rotation on
// the left turns about the world's.
void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Euler(eulerDegrees));
    else
        SetRotation(Euler(eulerDegrees) * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target at practically the same position gives no direction to face, so the rotation is
    // left alone. Both sides are squared to avoid a square root.
    if (SqrMagnitude(direction) < VectorEpsilon * VectorEpsilon) return;
    SetRotation(LookRotation(direction, worldUp));
}

} // namespace engine
