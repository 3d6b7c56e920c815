/*
 * Registers the column layout, whose class only passes 1 to its base.
 */
#include "engine/ui/canvas/VerticalLayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::ui::VerticalLayoutGroup, engine::ui::HorizontalOrVerticalLayoutGroup,
                     "VerticalLayoutGroup", "engine.UI.VerticalLayoutGroup", "engine");
