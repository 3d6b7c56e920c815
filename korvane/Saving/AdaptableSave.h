#pragma once
// A save whose file is a flat list of key-value entries, so adding or removing a key never breaks
// an older file. RuntimeData is the live, insertion-ordered form of those entries.
#include "engine/nrbf/Value.h"
#include "korvane/Saving/Saveable.h"

#include <map>
#include <string>
#include <vector>

namespace korvane::Saving {

extern template class Saveable<engine::nrbf::EntryArray>;

class AdaptableSave : public Saveable<engine::nrbf::EntryArray> {
public:
    using Entry = engine::nrbf::Entry;
    static constexpr int BINDING_FLAGS = 52;

    class RuntimeData {
    public:
        // Replaces the content with the entries; a key given twice throws ArgumentException and
        // leaves the content as it was.
        void FromSave(const engine::nrbf::EntryArray& entries);
        engine::nrbf::EntryArray ToSave() const { return _entries; }

        bool Contains(const std::string& key) const { return _index.contains(key); }
        // nullptr when the key is not stored.
        const engine::nrbf::Value* Find(const std::string& key) const;
        // Replaces the value of a stored key, or adds the key at the end.
        void Set(const std::string& key, engine::nrbf::Value value);
        // Throws ArgumentException when the key is stored already.
        void Add(const std::string& key, engine::nrbf::Value value);
        bool Remove(const std::string& key);
        void Clear();
        std::size_t Count() const { return _entries.size(); }

    private:
        engine::nrbf::EntryArray _entries;
        std::map<std::string, std::size_t, std::less<>> _index;
    };

    template <class T> static bool IsValueDefault(const T& value) { return value == T{}; }

    void LoadDefault() override = 0;
    engine::nrbf::EntryArray Serialize() override = 0;
    void Deserialize(const engine::nrbf::EntryArray& entries) override = 0;

protected:
    RuntimeData _runtimeData;
};

} // namespace korvane::Saving
