/*
 * Gives enumerations readable names and compact sets. The macro declares the enumeration and a
 * DescribeEnum overload that builds its TEnumInfo from the same text on first use; the templates
 * reach that overload through the enumeration's type. Names are matched to values by position, so
 * enumerators must not be given explicit values. TSet stores each value as the bit at its ordinal.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace Quillax {

/// The names of an enumeration and of its values, whose ordinals count from 0.
class TEnumInfo {
public:
    /// `valueNames` is a comma-separated list.
    TEnumInfo(const char* name, const char* valueNames);

    const QString& Name() const { return FName; }
    const QStringList& ValueNames() const { return FValueNames; }
    int Count() const { return int(FValueNames.size()); }
    /// Empty for an ordinal that is out of range.
    QString NameOf(std::int64_t ordinal) const { return FValueNames.value(ordinal); }
    /// Ignores case.
    std::optional<int> OrdinalOf(QStringView valueName) const;

private:
    QString FName;
    QStringList FValueNames;
};

/// Declares, at namespace scope, a scoped enumeration whose names files, scripts and pages can see.
#define QUILLAX_ENUM(Name, ...)                                                                                        \
    enum class Name { __VA_ARGS__ };                                                                                   \
    [[maybe_unused]] inline const ::Quillax::TEnumInfo& DescribeEnum(Name)                                             \
    {                                                                                                                  \
        static const auto* info = new ::Quillax::TEnumInfo(#Name, #__VA_ARGS__);                                       \
        return *info;                                                                                                  \
    }                                                                                                                  \
    static_assert(true)

template <class TEnum>
const TEnumInfo& EnumInfo()
{
    // The value serves only to select the overload, which is looked up in the enumeration's own
    // namespace.
    return DescribeEnum(TEnum{});
}

template <class TEnum>
QString EnumName(TEnum value)
{
    // A value without a name, such as one cast from a number out of range, gives an empty text.
    return EnumInfo<TEnum>().NameOf(int(value));
}

template <class TEnum>
std::optional<TEnum> EnumFromName(QStringView name)
{
    const auto ordinal = EnumInfo<TEnum>().OrdinalOf(name);
    // The cast is sound because OrdinalOf returns only positions in the list of names.
    return ordinal ? std::optional(TEnum(*ordinal)) : std::nullopt;
}

/// A set of the values of an enumeration with at most 64 of them.
template <class TEnum>
class TSet {
public:
    using TElement = TEnum;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<TEnum> values)
    {
        for (const TEnum value : values)
            Include(value);
    }
    // Takes the bits unchecked: those beyond the last value stay, and count in IsEmpty and in
    // comparisons.
    static constexpr TSet FromBits(std::uint64_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }
    // Shifts the surplus ones out: with 3 values, 64 - 3 = 61 places leave 7, which is bits 0 to
    // 2.
    static TSet All() { return FromBits(~std::uint64_t{} >> (64 - EnumInfo<TEnum>().Count())); }

    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool Contains(TEnum value) const { return (FBits & Bit(value)) != 0; }
    // Passing false removes the value, so a condition can be handed straight in; repeating a call
    // changes nothing.
    constexpr void Include(TEnum value, bool included = true)
    {
        FBits = included ? FBits | Bit(value) : FBits & ~Bit(value);
    }
    constexpr void Exclude(TEnum value) { Include(value, false); }

    constexpr TSet operator+(TSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    // The one is 64 bits wide because shifting a plain int would fail for high ordinals. The
    // ordinal must lie between 0 and 63.
    static constexpr std::uint64_t Bit(TEnum value) { return std::uint64_t{1} << int(value); }

    std::uint64_t FBits = 0;
};

} // namespace Quillax
