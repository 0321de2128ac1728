#pragma once

#include "yaml/ReadItems.h"
#include "yaml/Value.h"

#include <QHash>
#include <QSet>

namespace Quillax {

class TYAMLCollection : public TYAMLValue {
public:
    /// The comment lines that stand before the collection.
    QStringList Comments;

    /// The items, or the values in the order of their keys.
    virtual std::vector<TRef<TYAMLValue>> Values() const = 0;
    /// Drops the items and the comment lines.
    virtual void Clear() { Comments.clear(); }

    /// Path queries that start here; see Path.h.
    TRef<TYAMLSequence> Query(const QString& path);
    TRef<TYAMLValue> QuerySingle(const QString& path);

protected:
    TYAMLCollection(TYAMLValue* parent, TYAMLValueType type, TYAMLTag tag)
        : TYAMLValue(parent, {type, {}}, std::move(tag))
    {}
};

class TYAMLSequence : public TYAMLCollection {
public:
    explicit TYAMLSequence(TYAMLValue* parent = nullptr, TYAMLTag tag = {})
        : TYAMLCollection(parent, vtSequence, std::move(tag))
    {}

    const std::vector<TRef<TYAMLValue>>& Items() const { return FRead ? FRead->Values(*this) : FItems; }
    std::vector<TRef<TYAMLValue>> Values() const override { return Items(); }
    int GetCount() const override { return FRead ? FRead->Count() : int(FItems.size()); }
    /// A null value outside the range.
    TRef<TYAMLValue> GetItem(int index);
    TRef<TYAMLValue> GetNodes(int index) override { return GetItem(index); }
    TRef<TYAMLValue> GetValue(const QString& key) override;
    void Clear() override;

    // The typed getters and the setters raise outside the range.
    QString GetString(int index) const { return At(index)->As<QString>(); }
    int GetInt(int index) const { return At(index)->As<int>(); }
    std::int64_t GetLong(int index) const { return At(index)->As<std::int64_t>(); }
    std::uint64_t GetULong(int index) const { return At(index)->As<std::uint64_t>(); }
    double GetFloat(int index) const { return At(index)->As<double>(); }
    TYAMLCurrency GetCurrency(int index) const { return At(index)->As<TYAMLCurrency>(); }
    TDateTime GetDateTime(int index) const { return At(index)->As<TDateTime>(); }
    TYAMLUtcDateTime GetUtcDateTime(int index) const { return At(index)->As<TYAMLUtcDateTime>(); }
    bool GetBool(int index) const { return At(index)->As<bool>(); }
    TRef<TYAMLSequence> GetArray(int index) const { return At(index)->AsSequence(); }
    TRef<TYAMLMapping> GetObj(int index) const;
    void SetValue(int index, TYAMLScalar scalar);
    void SetValue(int index, const TRef<TYAMLValue>& value);

    virtual void AddValue(const TRef<TYAMLValue>& value);
    TRef<TYAMLValue> AddValue(TYAMLScalar scalar, TYAMLTag tag = {});
    TRef<TYAMLMapping> AddMapping(TYAMLTag tag = {});
    TRef<TYAMLSequence> AddSequence(TYAMLTag tag = {});
    TRef<TYAMLSet> AddSet(TYAMLTag tag = {});

protected:
    using TYAMLCollection::TYAMLCollection;

private:
    friend class TJSONCollections;

    const TRef<TYAMLValue>& At(int index) const;
    /// Before a change, the items that the reader left become ordinary ones.
    std::vector<TRef<TYAMLValue>>& OwnItems();

    std::vector<TRef<TYAMLValue>> FItems;
    /// Where the JSON reader made the sequence, its items until it is changed.
    TYAMLReadItems::TPointer FRead;
};

/// A sequence that passes over an added item whose text, ignoring case, it has had before.
class TYAMLSet : public TYAMLSequence {
public:
    explicit TYAMLSet(TYAMLValue* parent = nullptr, TYAMLTag tag = {}) : TYAMLSequence(parent, vtSet, std::move(tag)) {}

    using TYAMLSequence::AddValue;
    void AddValue(const TRef<TYAMLValue>& value) override;
    void Clear() override;

private:
    QSet<QString> FValues;
};

/// Values under exact keys, in the order in which the keys first came.
class TYAMLMapping : public TYAMLCollection {
public:
    explicit TYAMLMapping(TYAMLValue* parent = nullptr, TYAMLTag tag = {})
        : TYAMLCollection(parent, vtMapping, std::move(tag))
    {}

    const QStringList& Keys() const { return FKeys; }
    std::vector<TRef<TYAMLValue>> Values() const override;
    int GetCount() const override { return int(FKeys.size()); }
    const QString& GetKey(int index) const;
    bool ContainsKey(const QString& key) const { return IndexOf(key) >= 0; }
    bool Contains(const QString& key) const { return ContainsKey(key); }
    TRef<TYAMLValue> GetValue(const QString& key) override;
    TRef<TYAMLValue> TryGetValue(const QString& key) const override;
    TRef<TYAMLValue> GetNodes(int index) override;
    void Clear() override;

    /// The typed getters first store their type's zero, or the first day of year 1, under a key that is absent.
    QString GetObjectString(const QString& key) { return Get<QString>(key); }
    int GetObjectInt(const QString& key) { return Get<int>(key); }
    std::int64_t GetObjectLong(const QString& key) { return Get<std::int64_t>(key); }
    std::uint64_t GetObjectULong(const QString& key) { return Get<std::uint64_t>(key); }
    double GetObjectFloat(const QString& key) { return Get<double>(key); }
    TYAMLCurrency GetObjectCurrency(const QString& key) { return Get<TYAMLCurrency>(key); }
    TDateTime GetObjectDateTime(const QString& key)
    {
        return Ensure(key, {vtTimestamp, "0001-01-01T00:00:00"}).AsLocalDateTime();
    }
    TYAMLUtcDateTime GetObjectUtcDateTime(const QString& key)
    {
        return {Ensure(key, {vtTimestamp, "0001-01-01T00:00:00Z"}).AsUTCDateTime()};
    }
    bool GetObjectBool(const QString& key) { return Get<bool>(key); }
    TRef<TYAMLSequence> GetArray(const QString& key);
    TRef<TYAMLMapping> GetObj(const QString& key);

    /// Stores without a tag, except that a date gets "!!timestamp".
    void SetValue(const QString& key, TYAMLScalar scalar);
    void AddOrSetValue(const QString& key, const TRef<TYAMLValue>& value);
    /// Here an empty text becomes a null.
    TRef<TYAMLValue> AddOrSetValue(const QString& key, TYAMLScalar scalar, TYAMLTag tag = {});
    TRef<TYAMLSequence> AddOrSetSequence(const QString& key, TYAMLTag tag = {});
    TRef<TYAMLMapping> AddOrSetMapping(const QString& key, TYAMLTag tag = {});
    TRef<TYAMLSet> AddOrSetSet(const QString& key, TYAMLTag tag = {});
    /// Takes the entries whose keys are new here. Plain scalars are copied and everything else is shared.
    void MergeMapping(const TYAMLMapping& source);

private:
    friend class TJSONCollections;

    /// Beyond this many keys a mapping keeps an index of them.
    static constexpr qsizetype MostKeysWithoutIndex = 16;

    template <class T>
    T Get(const QString& key)
    {
        return Ensure(key, T{}).template As<T>();
    }
    const TYAMLValue& Ensure(const QString& key, TYAMLScalar zero);
    TRef<TYAMLValue> Merged(const TRef<TYAMLValue>& value);

    /// -1 for an absent key.
    int IndexOf(const QString& key) const;
    void IndexKeys();
    const std::vector<TRef<TYAMLValue>>& KeyValues() const { return FRead ? FRead->Values(*this) : FValues; }
    /// Before a change, the values that the reader left become ordinary ones.
    std::vector<TRef<TYAMLValue>>& OwnValues();

    QStringList FKeys;
    std::vector<TRef<TYAMLValue>> FValues; ///< Those of the keys, at the same places.
    /// Where the JSON reader made the mapping, the values of its keys until it is changed.
    TYAMLReadItems::TPointer FRead;
    /// Only a large mapping has one: most have a few keys, which are found sooner by comparing them all.
    std::unique_ptr<QHash<QString, int>> FIndex;
};

} // namespace Quillax
