/*
 * Builds the console's list and button and ties them to the logger. The list pulls its row count
 * and texts from the logger when it needs them, so no entries are copied into the console.
 */
#include "korvane/Debug/ConsoleElement.h"

#include "engine/ui/Label.h"
#include "korvane/Debug/Logger.h"
#include "korvane/Debug/StyleClasses.h"

namespace korvane::Debug {

ConsoleElement::ConsoleElement(Logger& logger) : _logger(logger) {
    AddToClassList(StyleClasses::console);
    _listView = &Add<engine::ListView>();
    _listView->SetName("ConsoleList");
    _listView->SetVirtualizationMethod(engine::CollectionVirtualizationMethod::DynamicHeight);
    _listView->SetItemsSource(std::function<int()>([ref = _logger] {
        Logger* owner = ref.Get();
        return owner ? static_cast<int>(owner->Logs().size()) : 0;
    }));
    _listView->SetMakeItem([] { return std::make_unique<engine::Label>(); });
    // The index is checked against the current count, since the log may have shrunk since the list
    // last counted. The cast relies on the make-item callback creating only Labels.
    _listView->SetBindItem([ref = _logger](engine::VisualElement& row, int index) {
        Logger* owner = ref.Get();
        if (!owner || index >= static_cast<int>(owner->Logs().size())) return;
        static_cast<engine::Label&>(row).SetText(owner->Logs()[static_cast<std::size_t>(index)]);
    });
    _clearButton = &Add<engine::Button>("Clear", [ref = _logger] {
        if (Logger* owner = ref.Get()) owner->Clear();
    });
    _clearButton->SetName("ClearButton");

    // Connection would reach into a logger destroyed before the console; this one checks first.
    engine::Delegate<void()> refresh([list = _listView] { list->RefreshItems(); });
    // refresh holds a bare pointer to the list, so it must leave the event before the list is
    // destroyed; the connection keeps a copy to name it to Remove.
    logger.onLogUpdate.Add(refresh);
    _logUpdates = engine::Connection([ref = _logger, refresh] {
        if (Logger* owner = ref.Get()) owner->onLogUpdate.Remove(refresh);
    });
}

void ConsoleElement::ScrollToBottom() { _listView->ScrollToItem(-1); }

} // namespace korvane::Debug
