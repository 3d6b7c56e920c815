#pragma once
// A global key-value store saved as the file "STATIC_CONTAINER": booleans, 32-bit integers,
// 32-bit floats and strings that code keeps without an asset of its own, and objects of adaptable
// classes.
#include "engine/core/Exception.h"
#include "korvane/Saving/AdaptableClass.h"
#include "korvane/Saving/AdaptableSave.h"

#include <string>
#include <type_traits>

namespace korvane::Saving {

class StaticContainer final : public AdaptableSave {
public:
    static constexpr const char* ID_TEXT = "STATIC_CONTAINER";

    std::string ID() const override { return ID_TEXT; }

    bool HasValue(const std::string& key) const { return _runtimeData.Contains(key); }
    bool DeleteValue(const std::string& key) { return _runtimeData.Remove(key); }

    // The stored value, or defaultValue when the key is not stored; a value of another type
    // throws InvalidCastException. An adaptable class is read with AdaptableClass::FromSave; a
    // stored null answers a default-constructed one.
    template <class T> T GetValue(const std::string& key, T defaultValue = T{}) const {
        const engine::nrbf::Value* stored = _runtimeData.Find(key);
        if (!stored) return defaultValue;
        if constexpr (std::is_base_of_v<AdaptableClass, T>) {
            if (stored->IsNull()) return T{};
            return AdaptableClass::Read<T>(*stored);
        } else {
            return stored->As<T>();
        }
    }
    template <class T> void SetValue(const std::string& key, T value) {
        if constexpr (std::is_base_of_v<AdaptableClass, T>)
            _runtimeData.Set(key, value.ToSave());
        else
            _runtimeData.Set(key, engine::nrbf::Value(std::move(value)));
    }

    float GetFloat(const std::string& key, float defaultValue = 0) const {
        return GetValue<float>(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) { SetValue(key, value); }
    int GetInt(const std::string& key, int defaultValue = 0) const {
        return GetValue<std::int32_t>(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) { SetValue<std::int32_t>(key, value); }
    bool GetBool(const std::string& key, bool defaultValue = false) const {
        return GetValue<bool>(key, defaultValue);
    }
    void SetBool(const std::string& key, bool value) { SetValue(key, value); }
    std::string GetString(const std::string& key, std::string defaultValue = {}) const {
        return GetValue<std::string>(key, std::move(defaultValue));
    }
    void SetString(const std::string& key, std::string value) { SetValue(key, std::move(value)); }

    // The container keeps what it holds.
    void LoadDefault() override {}
    engine::nrbf::EntryArray Serialize() override { return _runtimeData.ToSave(); }
    void Deserialize(const engine::nrbf::EntryArray& entries) override {
        _runtimeData.FromSave(entries);
    }
};

} // namespace korvane::Saving
