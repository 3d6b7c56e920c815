#pragma once
// A component that owns an element tree in a panel of its own: the root element comes from the
// layout file sourceAsset (a path below the assets folder, read at Awake) or is built in code with
// SetRootVisualElement. The root sits below the panel's top element, so style sheets added to
// rootVisualElement()->parent() apply to the whole document. Each frame Update restyles, lays out
// and ticks the panel with the unscaled frame time; while enabled the document is drawn over the
// scene (UIDocuments), its texts measured with the font they are drawn with.
#include "engine/scene/Component.h"
#include "engine/ui/Panel.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class UIDocument : public Component {
public:
    UIDocument();

    // Path of the layout file, below the assets folder (AssetStore::Main().root()) unless absolute.
    std::string sourceAsset;
    // Documents with a higher order are drawn (and hit) above lower ones.
    float sortingOrder = 0;

    // The document's root element (an empty one until a layout is loaded or set).
    VisualElement* rootVisualElement() const { return _root; }
    // Replaces the root; the previous tree is destroyed.
    VisualElement& SetRootVisualElement(std::unique_ptr<VisualElement> root);
    // Reads a layout file as the new root (relative paths below the assets folder).
    VisualElement& LoadLayout(const std::filesystem::path& path);

    Panel& panel() { return _panel; }

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Panel _panel;
    VisualElement* _root = nullptr;
};

} // namespace engine
