#pragma once

// How the C++ types of described members map to type information and to variants.

#include "Platform/Reflection/ClassInfo.h"
#include "Platform/Reflection/TextTypes.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// A string list as a variant holds it. For a data member this is the member itself, which keeps its owner alive.
class TStringsObject : public TObject {
public:
    explicit TStringsObject(TRef<TStrings> list) : List(std::move(list)) {}

    const TRef<TStrings> List;
};

namespace Detail {

template <class T>
inline constexpr bool IsSet = false;
template <class TEnum>
inline constexpr bool IsSet<TSet<TEnum>> = true;

template <class T>
inline constexpr bool IsRef = false;
template <class T>
inline constexpr bool IsRef<TRef<T>> = true;

QString IntegerTypeName(std::size_t size, bool isSigned);
/// Raises when the value is outside the bounds.
std::int64_t ToBoundedInteger(const TVariant& value, std::int64_t least, std::int64_t most);
TVariant StringsToVariant(const TStrings& list);
TVariant LiveStringsToVariant(const TStrings& list, TObject& owner);
/// Takes a string list or a text.
TStrings ToStrings(const TVariant& value);

} // namespace Detail

template <class T>
TTypeInfo TypeInfoOf()
{
    using enum TTypeKind;
    if constexpr (std::is_void_v<T>)
        return {};
    else if constexpr (std::is_same_v<T, bool>)
        return {Boolean, QStringLiteral("Boolean")};
    else if constexpr (std::is_integral_v<T>)
        return {sizeof(T) == 8 ? Int64 : Integer, Detail::IntegerTypeName(sizeof(T), std::is_signed_v<T>)};
    else if constexpr (std::is_enum_v<T>)
        return {Enumeration, EnumInfo<T>().Name(), &EnumInfo<T>()};
    else if constexpr (Detail::IsSet<T>)
        return {Set, EnumInfo<typename T::TElement>().Name() + 's', &EnumInfo<typename T::TElement>()};
    else if constexpr (std::is_floating_point_v<T>)
        return {Float, QStringLiteral("Double")};
    else if constexpr (std::is_same_v<T, TDateTime>)
        return {DateTime, QStringLiteral("TDateTime")};
    else if constexpr (std::is_same_v<T, QChar>)
        return {Char, QStringLiteral("Char")};
    else if constexpr (std::is_same_v<T, QString>)
        return {String, QStringLiteral("string")};
    else if constexpr (std::is_base_of_v<QString, T>)
        return {String, T::DeclaredName};
    else if constexpr (std::is_same_v<T, TStrings>)
        return {Strings, QStringLiteral("TStrings")};
    else if constexpr (std::is_same_v<T, TVariant>)
        return {Variant, QStringLiteral("Variant")};
    else {
        static_assert(Detail::IsRef<T>, "this type cannot be part of a class description");
        return {Object, TypeName(typeid(typename T::element_type))};
    }
}

template <class T>
TVariant ToVariant(const T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::uint32_t>)
        return TVariant(value);
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8)
        return TVariant(std::int64_t(value));
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return TVariant(int(value));
    else if constexpr (Detail::IsSet<T>)
        return TVariant(std::int64_t(value.Bits()));
    else if constexpr (std::is_floating_point_v<T>)
        return TVariant(double(value));
    else if constexpr (std::is_same_v<T, QChar> || std::is_base_of_v<QString, T>)
        return TVariant(QString(value));
    else if constexpr (std::is_same_v<T, TStrings>)
        return Detail::StringsToVariant(value);
    else if constexpr (Detail::IsRef<T>)
        return TVariant::FromObject(value);
    else
        return TVariant(value);
}

/// Raises when the value does not convert. Integers narrower than 64 bits wrap, as stored files expect.
template <class T>
T FromVariant(const TVariant& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.ToBool();
    else if constexpr (std::is_integral_v<T>)
        return T(value.ToInt64());
    else if constexpr (std::is_enum_v<T>)
        return T(Detail::ToBoundedInteger(value, 0, EnumInfo<T>().Count() - 1));
    else if constexpr (Detail::IsSet<T>)
        return T::FromBits(std::uint64_t(value.ToInt64()) & T::All().Bits());
    else if constexpr (std::is_floating_point_v<T>)
        return T(value.ToDouble());
    else if constexpr (std::is_same_v<T, TDateTime>)
        return value.ToDateTime();
    else if constexpr (std::is_same_v<T, QChar>)
        return (value.ToString() + QChar()).front();
    else if constexpr (std::is_base_of_v<QString, T>)
        return value.ToString();
    else if constexpr (std::is_same_v<T, TStrings>)
        return Detail::ToStrings(value);
    else if constexpr (Detail::IsRef<T>) {
        const TRef<IInterface> object = value.ToObject();
        return object ? T(object, &As<typename T::element_type>(*object)) : nullptr;
    } else
        return value.Value();
}

} // namespace Quillax
