#pragma once
// The component on "autosaver" that asks for a save every interval of scaled time and when the
// application loses focus, pauses or quits, as its settings say.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "korvane/Saving/SaveSettings.h"

namespace korvane::Saving {

class AutoSaver final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "autosaver";

    bool saveAllowed = true;
    engine::Event<void()> onBeforeAutoSave;

    // Stores the settings and keeps the object across scene loads.
    void Initialize(const AutosavingSettings& settings);
    // Raises onBeforeAutoSave when saving is allowed.
    void InvokeSave();
    // Counts scaled seconds towards the interval autosave and saves when the interval is reached;
    // Update calls it with every frame's time.
    void Advance(double scaledSeconds);

    double timePassed() const { return _timePassed; }

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    AutosavingSettings _settings;
    // A double, so the frames of an uncapped run (microseconds each) keep adding up for hours:
    // a float stops growing at about 32 s when the steps are 2 microseconds.
    double _timePassed = 0;
};

} // namespace korvane::Saving
