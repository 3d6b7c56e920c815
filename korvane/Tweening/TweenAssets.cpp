// Registrations of the tween data assets.
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Tweening/TweenObject.h"
#include "korvane/Tweening/TweenSequenceObject.h"

ENGINE_REGISTER_TYPE(korvane::Tweening::TweenObject, engine::DataAsset, "TweenObject",
                     "korvane.Tweening.Runtime.TweenObject", "korvane.Tweening.Runtime");
ENGINE_REGISTER_TYPE(korvane::Tweening::TweenSequenceObject, engine::DataAsset, "TweenSequenceObject",
                     "korvane.Tweening.Runtime.TweenSequenceObject", "korvane.Tweening.Runtime");
