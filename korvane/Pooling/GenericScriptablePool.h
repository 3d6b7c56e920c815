#pragma once
// One shared pool of fresh T instances per data-asset type, made on first use with the default
// configuration.
#include "korvane/Pooling/DataAssetPool.h"

namespace korvane::Pooling {

template <class T> class GenericScriptablePool {
public:
    static T& Get() { return Pool().Get(); }
    [[nodiscard]] static typename DataAssetPool<T>::Scope Get(T*& value) {
        return Pool().Get(value);
    }
    static void Release(T& toRelease) { Pool().Release(toRelease); }

    static DataAssetPool<T>& Pool() {
        static DataAssetPool<T> _pool;
        return _pool;
    }
};

} // namespace korvane::Pooling
