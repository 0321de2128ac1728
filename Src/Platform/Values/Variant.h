#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Time/DateTime.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Quillax {

class IDispatch;
class TVariantArray;

/// The type codes that scripts and automation objects see.
enum TVarType : std::uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

/// "Integer", "String", …, as conversion errors name the type.
QString VarTypeName(TVarType type);

/// A value of any type, cheap to copy; arrays are copied when they are first changed.
/// A by-reference variant stands for its slot: every question and conversion looks through it.
class TVariant {
public:
    /// Empty.
    TVariant() noexcept : FInteger(0) {}
    template <std::same_as<bool> T>
    TVariant(T value) noexcept : FType(VT_BOOL), FInteger(value ? -1 : 0)
    {}
    /// Keeps the width and the sign: `std::uint8_t` is `VT_UI1`, `int` is `VT_I4`.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t>) TVariant(T value)
    noexcept : FType(IntegerType(sizeof(T), std::is_signed_v<T>)), FInteger(std::int64_t(value)) {}
    template <std::floating_point T>
    TVariant(T value) noexcept : FType(sizeof(T) == 4 ? VT_R4 : VT_R8), FFloat(double(value))
    {}
    TVariant(TDateTime value) noexcept : FType(VT_DATE), FFloat(value.Days) {}
    TVariant(QString text) noexcept : FType(VT_BSTR), FStore(TStore::Text), FText(std::move(text)) {}
    TVariant(const char* utf8) : TVariant(QString::fromUtf8(utf8)) {}
    /// A text of an odd number of bytes: the characters of `text`, then `oddByte`. Its text is the characters alone;
    /// only the script functions that count bytes see the last one.
    static TVariant TextWithOddByte(QString text, std::uint8_t oddByte);
    /// `VT_DISPATCH`; a null reference is Nothing.
    template <class T>
    requires std::convertible_to<T*, IDispatch*> TVariant(TRef<T> object)
        : TVariant(VT_DISPATCH, TRef<IDispatch>(std::move(object)))
    {}
    TVariant(TVariantArray array);

    static TVariant Null();
    /// A `VT_DISPATCH` without an object.
    static TVariant Nothing();
    /// The error value that stands for an omitted argument.
    static TVariant Missing();
    static TVariant FromError(std::int32_t code);
    /// In ten-thousandths.
    static TVariant FromCurrency(std::int64_t scaled);
    /// `VT_UNKNOWN`: any object of ours.
    static TVariant FromObject(TRef<IInterface> object);
    static TVariant ByRef(TRef<TVariant> slot);

    TVariant(const TVariant& other) noexcept { CopyFrom(other); }
    TVariant(TVariant&& other) noexcept { MoveFrom(other); }
    /// Replaces a reference; `Store` writes through one.
    TVariant& operator=(TVariant other) noexcept
    {
        // The old value goes last: releasing an object may run code that uses this variant.
        const TVariant old(std::move(*this));
        MoveFrom(other);
        return *this;
    }
    ~TVariant() { Release(); }

    bool IsByRef() const { return FType == VT_BYREF; }
    /// What a reference refers to, else this. Keep `Value()`, not the argument, when you keep an argument.
    const TVariant& Value() const { return IsByRef() ? static_cast<TVariant*>(FShared.get())->Value() : *this; }
    /// Writes to the slot of a reference, else to this.
    void Store(const TVariant& value);

    /// Never has `VT_BYREF`. An array has `VT_ARRAY` plus the type of its elements.
    TVarType Type() const { return Value().FType; }
    bool IsEmpty() const { return Type() == VT_EMPTY; }
    bool IsNull() const { return Type() == VT_NULL; }
    bool IsEmptyOrNull() const { return Type() <= VT_NULL; }
    bool IsString() const { return Type() == VT_BSTR; }
    bool IsArray() const { return (Type() & VT_ARRAY) != 0; }
    /// `VT_DISPATCH` or `VT_UNKNOWN`, Nothing included.
    bool IsObject() const { return Type() == VT_DISPATCH || Type() == VT_UNKNOWN; }
    bool IsNothing() const { return IsObject() && !Value().FShared; }
    bool IsMissing() const;
    /// An integer of any width.
    bool IsInteger() const;
    /// An integer, a float or a currency.
    bool IsNumber() const;

    /// The conversions raise `EVariantTypeCastError` or `EVariantOverflowError`. Empty is 0, false or ""; Null converts
    /// to nothing; True is -1; a half rounds to the even integer; text is parsed; an automation object gives its
    /// default member.
    bool ToBool() const;
    int ToInt32() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    /// In ten-thousandths.
    std::int64_t ToCurrency() const;
    TDateTime ToDateTime() const;
    QString ToString() const;
    /// The byte after the characters of a text made of an odd number of bytes.
    std::optional<std::uint8_t> OddByte() const;
    /// The fallback where `ToString` would raise.
    QString ToStringDef(const QString& fallback = {}) const;
    /// Null for Empty, Null and Nothing.
    TRef<IInterface> ToObject() const;
    TRef<IDispatch> ToDispatch() const;
    /// The code of a `VT_ERROR`.
    std::int32_t ToError() const;
    TVariant ConvertTo(TVarType type) const;

    const TVariantArray& Array() const;
    /// Through a reference it is the slot's array. Good until the variant is next copied or assigned.
    TVariantArray& MutableArray();

    /// The same type and the same value; objects by identity. Nothing is converted.
    bool operator==(const TVariant& other) const;

private:
    enum class TStore : std::uint8_t { Plain, Text, Shared };

    TVariant(TVarType type, std::shared_ptr<void> shared) noexcept
        : FType(type), FStore(TStore::Shared), FShared(std::move(shared))
    {}
    static TVariant FromBits(TVarType type, std::int64_t bits);
    static constexpr TVarType IntegerType(std::size_t size, bool isSigned)
    {
        constexpr TVarType types[2][4] = {{VT_UI1, VT_UI2, VT_UI4, VT_UI8}, {VT_I1, VT_I2, VT_I4, VT_I8}};
        return types[isSigned][size == 8 ? 3 : size / 2];
    }

    void CopyFrom(const TVariant& other) noexcept
    {
        FType = other.FType;
        FStore = other.FStore;
        FOddByte = other.FOddByte;
        if (FStore == TStore::Plain)
            FInteger = other.FInteger;
        else
            CopyOwned(other);
    }
    void MoveFrom(TVariant& other) noexcept
    {
        FType = other.FType;
        FStore = other.FStore;
        FOddByte = other.FOddByte;
        if (FStore == TStore::Plain)
            FInteger = other.FInteger;
        else
            MoveOwned(other);
    }
    void Release() noexcept
    {
        if (FStore != TStore::Plain)
            ReleaseOwned();
    }
    void CopyOwned(const TVariant& other) noexcept;
    void MoveOwned(TVariant& other) noexcept;
    void ReleaseOwned() noexcept;

    TVariant& Slot();
    TVariant DefaultMember(TVarType target) const;
    std::int64_t ToInteger(TVarType target) const;
    double ToFloat(TVarType target) const;

    TVarType FType = VT_EMPTY;
    TStore FStore = TStore::Plain;
    /// For a text: `OddByteMark` plus the byte after its characters, or 0. It fills what would be padding.
    std::uint16_t FOddByte = 0;
    static constexpr std::uint16_t OddByteMark = 0x100;
    union {
        std::int64_t FInteger;
        double FFloat;
        QString FText;
        std::shared_ptr<void> FShared;
    };
};

struct TArrayBounds {
    int Low = 0;
    int High = -1;

    std::int64_t Count() const { return std::int64_t(High) - Low + 1; }
    bool operator==(const TArrayBounds&) const = default;
};

/// An array of variants with any number of dimensions. A bad index raises `EVariantBadIndexError`.
class TVariantArray {
public:
    /// No dimensions yet.
    TVariantArray() = default;
    /// One dimension, from 0.
    static TVariantArray Of(std::vector<TVariant> elements, TVarType elementType = VT_VARIANT);
    /// Filled with Empty, or with the element type's zero.
    static TVariantArray WithBounds(std::vector<TArrayBounds> bounds, TVarType elementType = VT_VARIANT);

    TVarType ElementType() const { return FElementType; }
    int Dimensions() const { return int(FBounds.size()); }
    /// Dimensions count from 0.
    const TArrayBounds& Bounds(int dimension = 0) const;
    const TVariant& At(std::span<const int> indices) const { return FElements[Offset(indices)]; }
    TVariant& At(std::span<const int> indices) { return FElements[Offset(indices)]; }
    const TVariant& At(int index) const { return At({&index, 1}); }
    TVariant& At(int index) { return At({&index, 1}); }
    /// All of them, the first index changing fastest.
    std::span<const TVariant> Elements() const { return FElements; }
    std::span<TVariant> Elements() { return FElements; }
    /// Changes the upper bound of the last dimension and keeps the elements that remain.
    void Resize(int high);

    bool operator==(const TVariantArray&) const = default;

private:
    std::size_t Offset(std::span<const int> indices) const;
    void Allocate(std::vector<TArrayBounds> bounds);

    TVarType FElementType = VT_VARIANT;
    std::vector<TArrayBounds> FBounds;
    std::vector<TVariant> FElements;
};

} // namespace Quillax
