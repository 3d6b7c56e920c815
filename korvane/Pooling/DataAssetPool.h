#pragma once
// A pool of data-asset instances: copies of a template asset, or fresh default instances when
// made without one. The pool owns every instance it made (they are not the asset store's);
// handed-out ones are lent. DataAssetPool<> pools any data asset.
#include "engine/assets/AssetCopy.h"
#include "engine/assets/DataAsset.h"
#include "korvane/Pooling/InstancePool.h"

#include <memory>
#include <unordered_map>

namespace korvane::Pooling {

template <class T = engine::DataAsset> class DataAssetPool : public InstancePool<T> {
    static_assert(std::is_base_of_v<engine::DataAsset, T>, "a data-asset pool holds data assets");

public:
    // Fresh default instances of T.
    explicit DataAssetPool(PoolConfig config = PoolConfig::Default())
        : InstancePool<T>(nullptr, config), _createClearObject(true) {}
    // Copies of objectSource.
    explicit DataAssetPool(T& source, PoolConfig config = PoolConfig::Default())
        : InstancePool<T>(&source, config), _createClearObject(false) {}

protected:
    T& CreateObject() override {
        std::unique_ptr<T> made;
        if (_createClearObject) {
            if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
                throw engine::NotSupportedException(this->ToString() +
                                                    " cannot make a fresh instance of " +
                                                    engine::ShortTypeName<T>() + ".");
            else
                made = std::make_unique<T>();
        } else {
            made = engine::CopyAsset(*this->objectSource);
        }
        T& instance = *made;
        _owned.insert_or_assign(&instance, std::move(made));
        return instance;
    }
    void DestroyObject(T& obj) override { _owned.erase(&obj); }
    void OnInstanceLost(const T* element) override { _owned.erase(element); }
    const char* PoolKind() const override { return "DataAssetPool"; }

private:
    bool _createClearObject;
    std::unordered_map<const T*, std::unique_ptr<T>> _owned;
};

} // namespace korvane::Pooling
