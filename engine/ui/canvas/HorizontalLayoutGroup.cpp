/*
 * Registers the row layout group as a reflected type under its horizontal-or-vertical base.
 */
#include "engine/ui/canvas/HorizontalLayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::ui::HorizontalLayoutGroup, engine::ui::HorizontalOrVerticalLayoutGroup,
                     "HorizontalLayoutGroup", "engine.UI.HorizontalLayoutGroup", "engine");
