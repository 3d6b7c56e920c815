#pragma once
// Saveable<T>'s file operations, which need the whole save system.
#include "korvane/Saving/SaveSystem.h"
#include "korvane/Saving/SaveSystemCore.h"
#include "korvane/Saving/Saveable.h"

#include <filesystem>

namespace korvane::Saving {

namespace detail {
// Moves a damaged save file aside as <file>.corrupt (or .corrupt.2, ... when that exists), so
// the next save cannot overwrite what a player may still want recovered.
void SetAsideCorruptFile(const std::string& file, const std::exception& error);
// Reports a save file that is not damaged but could not be read; SaveSystem keeps it in place.
void ReportUnreadFile(const engine::IOException& error);
} // namespace detail

template <class SaveType> bool Saveable<SaveType>::Load() {
    SaveSystem& system = *saveSystem();
    if (!system.SaveExists(ID())) {
        LoadDefault();
        SetLoadState(false);
        return SuccessfulyLoaded;
    }
    try {
        engine::nrbf::Value data = system.LoadFile(ID());
        DeserializeWithoutType(data);
    } catch (const engine::IOException& error) {
        detail::ReportUnreadFile(error);
        LoadDefault();
        SetLoadState(false);
        return SuccessfulyLoaded;
    } catch (const engine::Exception& error) {
        detail::SetAsideCorruptFile(system.FilePath(ID()), error);
        LoadDefault();
        SetLoadState(false);
        return SuccessfulyLoaded;
    }
    SetLoadState(true);
    return SuccessfulyLoaded;
}

template <class SaveType> void Saveable<SaveType>::Save() {
    saveSystem()->SaveFile(Serialize(), ID());
}

} // namespace korvane::Saving
