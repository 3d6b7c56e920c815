#pragma once
// Turns the static operations listed in the "DebugPanel" settings into buttons grouped by the
// panel they name. The start-up hook resolves the list once, after the libraries are loaded;
// every debug panel then asks for its own buttons.
#include "engine/reflect/MethodRegistry.h"
#include "korvane/Debug/DebugPanelButtonAttribute.h"
#include "korvane/Debug/SerializableMethodInfo.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::Debug {

class DebugPanelStaticBinder {
public:
    struct StaticBindedButton {
        DebugPanelButtonAttribute attribute;
        // Lives in the method registry for the whole run.
        const engine::StaticMethod* info = nullptr;

        // Calls the operation without arguments.
        void Invoke() const;
        // The button's label: the last element of the path, else the method's name.
        std::string Label() const;
    };

    using PanelToAttributes = std::map<std::string, std::vector<StaticBindedButton>, std::less<>>;

    // The start-up hook (after the libraries load). An entry naming no registered operation, or
    // one registered without the attribute, is logged as an error with its three names and left
    // out; the others keep their order. Running it again starts over from the settings.
    static void Init_Build();

    // The buttons of that panel if it has any; otherwise those without a panel name; otherwise
    // none. The span stays valid until Init_Build runs again.
    static std::span<const StaticBindedButton> GetBindingsForPanel(std::string_view panelName);

    // Every resolved button of every panel as the settings store it.
    static std::vector<SerializableMethodInfo> GetSerializableMethods();

private:
    static PanelToAttributes _panelToAttributes;
};

} // namespace korvane::Debug
