#pragma once

#include "Platform/Base/Object.h"
#include "yaml/Scalar.h"
#include "yaml/TagInfo.h"

namespace Quillax {

using IYAMLValue = class TYAMLValue;
using IYAMLCollection = class TYAMLCollection;
using IYAMLSequence = class TYAMLSequence;
using IYAMLSet = class TYAMLSet;
using IYAMLMapping = class TYAMLMapping;

/// A tag, given as text or already taken apart, or none.
struct TYAMLTag {
    TYAMLTag() = default;
    TYAMLTag(const QString& text);
    TYAMLTag(const char* text) : TYAMLTag(QString(text)) {}
    TYAMLTag(const TYAMLTagInfo& info) : Text(info.ToString()), Info(std::make_shared<TYAMLTagInfo>(info)) {}

    QString Text;
    TRef<const TYAMLTagInfo> Info;
};

/// A scalar, and the base of the collections. Several collections may hold one value.
class TYAMLValue : public TObject {
public:
    using enum TYAMLValueType;

    /// A core-schema tag decides the kind, and raises when the text does not fit it.
    TYAMLValue(TYAMLValue* parent, TYAMLScalar scalar, TYAMLTag tag = {});
    static TRef<TYAMLValue> CreateNull(TYAMLValue* parent = nullptr);

    /// The comment that follows the value on its line.
    QString Comment;

    TYAMLValueType GetValueType() const { return FValueType; }
    const QString& GetRawValue() const { return FRawValue; }
    /// The collection that the value was made for, while that exists.
    TRef<TYAMLValue> GetParent() const { return std::dynamic_pointer_cast<TYAMLValue>(FParent.lock()); }
    TRef<TYAMLValue> FindRoot();

    const QString& GetTag() const { return FTag ? FTag->Text : NoTag(); }
    const TYAMLTagInfo* GetTagInfo() const { return FTag ? FTag->Info.get() : nullptr; }
    /// Does not change the kind.
    void SetTag(TYAMLTag tag) { FTag = Boxed(std::move(tag)); }
    void ClearTag() { FTag.reset(); }
    bool IsTaggedAs(const TTextArg& tagName) const;

    bool IsNull() const { return FValueType == vtNull; }
    bool IsBoolean() const { return FValueType == vtBoolean; }
    bool IsInteger() const { return FValueType == vtInteger; }
    bool IsFloat() const { return FValueType == vtFloat; }
    bool IsString() const { return FValueType == vtString; }
    bool IsSequence() const { return FValueType == vtSequence; }
    bool IsMapping() const { return FValueType == vtMapping; }
    bool IsSet() const { return FValueType == vtSet; }
    bool IsAlias() const { return FValueType == vtAlias; }
    bool IsTimeStamp() const { return FValueType == vtTimestamp; }
    bool IsNumeric() const { return IsInteger() || IsFloat(); }
    bool IsCollection() const { return IsSequence() || IsMapping() || IsSet(); }
    bool IsScalar() const { return !IsCollection() && !IsAlias(); }

    // All but `AsString` raise for a value of another kind: an integer is no float, and a set is no sequence.
    bool AsBoolean() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    TYAMLCurrency AsCurrency() const;
    const QString& AsString() const { return FRawValue; }
    TDateTime AsLocalDateTime() const;
    TDateTime AsUTCDateTime() const;
    TRef<TYAMLSequence> AsSequence();
    TRef<TYAMLMapping> AsMapping();
    TRef<TYAMLSet> AsSet();
    TRef<TYAMLCollection> AsCollection();

    /// The typed read for a native type.
    template <class T>
    T As() const
    {
        if constexpr (std::same_as<T, bool>)
            return AsBoolean();
        else if constexpr (std::integral<T>)
            return T(AsInteger());
        else if constexpr (std::floating_point<T>)
            return T(AsFloat());
        else if constexpr (std::same_as<T, TYAMLCurrency>)
            return AsCurrency();
        else if constexpr (std::same_as<T, TDateTime>)
            return AsLocalDateTime();
        else if constexpr (std::same_as<T, TYAMLUtcDateTime>)
            return {AsUTCDateTime()};
        else
            return AsString();
    }

    QString ToString() const;
    /// What the writers print for a Boolean or a number.
    QString CanonicalText() const;

    virtual int GetCount() const { return 0; }
    /// An item of a sequence; a null value outside its range.
    virtual TRef<TYAMLValue> GetNodes(int index);
    /// A value of a mapping; a null value for an absent key.
    virtual TRef<TYAMLValue> GetValue(const QString& key);
    /// A value of a mapping; none for an absent key.
    virtual TRef<TYAMLValue> TryGetValue(const QString& key) const;

private:
    void ApplyTagConversion();
    void Require(bool isOfKind, const char* kind) const;

    TYAMLValueType FValueType;
    QString FRawValue;
    static const QString& NoTag();
    static std::unique_ptr<const TYAMLTag> Boxed(TYAMLTag tag);

    /// Few values have a tag, so it takes no room until there is one.
    std::unique_ptr<const TYAMLTag> FTag;
    /// Taken as it is, without a count of the parent: every value has one, and few are asked for it.
    TWeak<IInterface> FParent;
};

} // namespace Quillax
