// Registrations of the tween data assets.
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/TweenObject.h"
#include "korvane/Tweening/TweenSequenceObject.h"

// Two file-scope registrations make the single-tween and the sequence object known as
// engine::DataAsset types, both under Tweening.
KORVANE_REGISTER_TYPE(korvane::Tweening::TweenObject, engine::DataAsset, Tweening);
KORVANE_REGISTER_TYPE(korvane::Tweening::TweenSequenceObject, engine::DataAsset, Tweening);
