/*
 * Keeps the enabled documents in one list and serves two hooks with it. Drawing walks the list
 * forwards, while pointer and wheel routing walk it backwards, so what is painted last is asked
 * first. Both take the order from documents() and the mapping from PlacementOf, so a hit lines up
 * with what was drawn. The document that takes a press is remembered across frames, so its moves
 * and release need no new search.
 */
#include "engine/ui/UIDocuments.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/UIDocument.h"

#include <algorithm>

namespace engine {

UIDocuments::UIDocuments(Runtime& runtime) {
    // Made first, so the pointer is routed after the frame's input is applied.
    InputSystem::Current();
    runtime.loop().Hook(FrameStage::Input).Add(Bind(this, &UIDocuments::RoutePointer));
    RenderSystem::Current().drawingOverlay.Add(Bind(this, &UIDocuments::Draw));
    _subscribed = true;
}

UIDocuments& UIDocuments::Current() { return Runtime::Current().Extension<UIDocuments>(); }

UIDocuments* UIDocuments::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<UIDocuments>() : nullptr;
}

void UIDocuments::Add(UIDocument& document) {
    if (std::find(_documents.begin(), _documents.end(), &document) == _documents.end())
        _documents.push_back(&document);
}

// The list holds plain pointers, so a holder that leaves it is forgotten as well. _pressTaken is
// left alone: the press still counts as taken.
void UIDocuments::Remove(UIDocument& document) {
    std::erase(_documents, &document);
    if (_holder == &document) _holder = nullptr;
}

// Sorted on each call, because sortingOrder is a plain field that can change without notice. With
// orders 0, 5, 5, 2 the 2 is swapped past both fives and stops at the 0.
const std::vector<UIDocument*>& UIDocuments::documents() {
    // Insertion sort: stable (ties keep the enable order) and never takes a buffer (per frame).
    for (std::size_t i = 1; i < _documents.size(); ++i)
        for (std::size_t j = i;
             j > 0 && _documents[j]->sortingOrder < _documents[j - 1]->sortingOrder; --j)
            std::swap(_documents[j], _documents[j - 1]);
    return _documents;
}

ElementDrawer::Placement UIDocuments::PlacementOf(UIDocument& document) {
    return ElementDrawer::Fit(document.panel().size(),
                              {float(Screen::width()), float(Screen::height())});
}

void UIDocuments::Draw(DrawList2D& list) {
    for (UIDocument* document : documents())
        _drawer.Draw(document->panel(), list, PlacementOf(*document));
}

bool UIDocuments::Press(UIDocument& document, Vector2 screen) {
    const ElementDrawer::Placement placement = PlacementOf(document);
    const Vector2 at = placement.ScreenToPanel(screen);
    Panel& panel = document.panel();
    bool used = false;
    // Open menus lie above the tree; a press anywhere closes them, on a choice it picks that too.
    for (DropdownField* field : panel.visualTree().Query<DropdownField>()) {
        if (!field->IsExpanded() || !field->IsDisplayed()) continue;
        for (int i = 0; i < int(field->choices().size()); ++i)
            if (ElementDrawer::MenuRow(*field, i).Contains(at)) {
                field->SetIndex(i);
                used = true;
            }
        // Runs whether or not a row was hit. A press outside the rows closes the menu and then
        // goes on to the normal pick below.
        field->SetExpanded(false);
    }
    if (used) return true;
    VisualElement* hit = panel.Pick(at);
    // False makes RoutePointer offer the same press to the next document down; having closed a
    // menu does not count as taking it.
    if (!hit || hit == document.rootVisualElement()) return false;
    panel.PointerDown(at);
    return true;
}

void UIDocuments::RouteWheel(Vector2 screen) {
    const float notches = Input::mouseScrollDelta().y;
    if (notches == 0) return;
    const auto& ordered = documents();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        // The step is in screen pixels and the panel works in its own, hence the division: one
        // notch at scale 2 gives -40 / 2 = -20 panel pixels.
        const ElementDrawer::Placement placement = PlacementOf(**it);
        // Notches away from the user scroll back towards the top.
        if ((*it)->panel().Wheel(placement.ScreenToPanel(screen),
                                 -notches * kWheelStep / placement.scale))
            return;
    }
}

void UIDocuments::RoutePointer() {
    const bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0),
               up = Input::GetMouseButtonUp(0);
    const Vector2 screen = Input::mousePositionFromTop();
    RouteWheel(screen);
    // The release frame has up set and does not come in here, so _pressTaken lasts through it and
    // is cleared on the next idle frame.
    if (!down && !held && !up) {
        _holder = nullptr;
        _pressTaken = false;
        return;
    }
    if (down) {
        _holder = nullptr;
        const auto& ordered = documents();
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
            if (Press(**it, screen)) {
                _holder = *it;
                break;
            }
        _pressTaken = _holder != nullptr;
    } else if (_holder && screen != _lastPointer) {
        _holder->panel().PointerMove(PlacementOf(*_holder).ScreenToPanel(screen));
    }
    // Stored on the press frame too, so the first move is judged against the press position.
    _lastPointer = screen;
    // Not an else branch: a press and release within one frame must both be delivered. _holder is
    // tested again because a move handler may have removed the document.
    if (up && _holder) {
        _holder->panel().PointerUp(PlacementOf(*_holder).ScreenToPanel(screen));
        _holder = nullptr;
    }
}

void UIDocuments::Shutdown() {
    if (!_subscribed) return;
    if (RenderSystem* render = RenderSystem::CurrentOrNull())
        render->drawingOverlay.Remove(Bind(this, &UIDocuments::Draw));
    _subscribed = false;
}

} // namespace engine
