#pragma once
// The debug panel's console (class "debug-panel-console"): a virtualised list of the logger's
// entries, one text per entry and as high as its text, with a "Clear" button (named
// "ClearButton") below it that empties the logger. The list follows the logger: it refreshes
// whenever the logger raises onLogUpdate. Either may go first; a console whose logger is gone
// shows nothing.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace korvane::Debug {

class Logger;

class ConsoleElement : public engine::VisualElement {
public:
    explicit ConsoleElement(Logger& logger);

    // Shows the last entry (at the next layout).
    void ScrollToBottom();

    engine::ListView& listView() const { return *_listView; }
    engine::Button& clearButton() const { return *_clearButton; }

private:
    engine::Ref<Logger> _logger;
    engine::ListView* _listView;
    engine::Button* _clearButton;
    engine::Connection _logUpdates;
};

} // namespace korvane::Debug
