/*
 * Names and builds variants, and copies, frees, writes and compares their contents. FStore tells
 * which member of the union is alive and FType how to read it, so the two must change together. A
 * text is held in place, while arrays, objects and reference slots hang on a shared pointer that
 * copies share. MutableArray gives a variant its own array before a change, and Store follows
 * references down to the variant that holds the value.
 */
#include "Platform/Values/Variant.h"

#include "Platform/Text/Numbers.h"
#include "Platform/Values/Dispatch.h"

#include <algorithm>

namespace Quillax {
namespace {

/// A script can nest arrays to any depth, so the inner ones wait in a list and are not freed by recursion.
void FreeArray(TVariantArray* array)
{
    // Set while a FreeArray call runs on this thread. An array released by the delete below comes
    // back here and is only queued, so the stack stays flat.
    thread_local std::vector<TVariantArray*>* waiting = nullptr;
    if (waiting)
        return waiting->push_back(array);
    std::vector<TVariantArray*> inner;
    waiting = &inner;
    delete array;
    while (!inner.empty()) {
        // Taken off the list before the delete, which may append to the list and move its storage.
        TVariantArray* next = inner.back();
        inner.pop_back();
        delete next;
    }
    // The list dies with this call, and a pointer left to it would catch the next array freed on
    // this thread.
    waiting = nullptr;
}

std::shared_ptr<void> Share(TVariantArray array)
{
    return {new TVariantArray(std::move(array)), FreeArray};
}

} // namespace

static_assert(sizeof(TVariant) == 8 + sizeof(QString), "a text's odd byte takes no room of its own");

QString VarTypeName(TVarType type)
{
    // Indexed by type code. Codes 14 and 15 have no constant in TVarType but keep their places, so
    // that VT_I1, 16, finds ShortInt.
    static constexpr const char* names[] = {"Empty",    "Null",     "Smallint", "Integer",  "Single",   "Double",
                                            "Currency", "Date",     "String",   "Dispatch", "Error",    "Boolean",
                                            "Variant",  "Unknown",  "Decimal",  "$000F",    "ShortInt", "Byte",
                                            "Word",     "LongWord", "Int64",    "UInt64"};
    if (type & VT_ARRAY)
        return u"Array "_s + VarTypeName(TVarType(type & ~VT_ARRAY));
    return type < std::size(names) ? QString(names[type]) : u'$' + IntToHex(type, 4);
}

TVariant::TVariant(TVariantArray array) : TVariant(TVarType(VT_ARRAY | array.ElementType()), nullptr)
{
    FShared = Share(std::move(array));
}

TVariant TVariant::TextWithOddByte(QString text, std::uint8_t oddByte)
{
    TVariant value(std::move(text));
    // The mark keeps a zero byte apart from no byte: 0x41 is kept as 0x141, and 0 as 0x100.
    value.FOddByte = OddByteMark | oddByte;
    return value;
}

std::optional<std::uint8_t> TVariant::OddByte() const
{
    const TVariant& value = Value();
    if (value.FType != VT_BSTR || !value.FOddByte)
        return std::nullopt;
    return std::uint8_t(value.FOddByte);
}

TVariant TVariant::FromBits(TVarType type, std::int64_t bits)
{
    TVariant value(bits);
    value.FType = type;
    return value;
}

TVariant TVariant::Null()
{
    return FromBits(VT_NULL, 0);
}

TVariant TVariant::Nothing()
{
    return {VT_DISPATCH, nullptr};
}

TVariant TVariant::Missing()
{
    return FromError(DISP_E_PARAMNOTFOUND);
}

TVariant TVariant::FromError(std::int32_t code)
{
    return FromBits(VT_ERROR, code);
}

TVariant TVariant::FromCurrency(std::int64_t scaled)
{
    return FromBits(VT_CY, scaled);
}

TVariant TVariant::FromObject(TRef<IInterface> object)
{
    return {VT_UNKNOWN, std::move(object)};
}

TVariant TVariant::ByRef(TRef<TVariant> slot)
{
    Assert(slot != nullptr, "A reference needs a slot");
    return {VT_BYREF, std::move(slot)};
}

void TVariant::CopyOwned(const TVariant& other) noexcept
{
    if (FStore == TStore::Text)
        std::construct_at(&FText, other.FText);
    else
        std::construct_at(&FShared, other.FShared);
}

void TVariant::MoveOwned(TVariant& other) noexcept
{
    if (FStore == TStore::Text)
        std::construct_at(&FText, std::move(other.FText));
    else
        std::construct_at(&FShared, std::move(other.FShared));
    // Destroys the emptied member and leaves the source Empty; a plain value moved by MoveFrom
    // stays in its source instead.
    other.ReleaseOwned();
}

void TVariant::ReleaseOwned() noexcept
{
    if (FStore == TStore::Text)
        std::destroy_at(&FText);
    else
        std::destroy_at(&FShared);
    FType = VT_EMPTY;
    FStore = TStore::Plain;
    FOddByte = 0;
    FInteger = 0;
}

TVariant& TVariant::Slot()
{
    return IsByRef() ? static_cast<TVariant*>(FShared.get())->Slot() : *this;
}

void TVariant::Store(const TVariant& value)
{
    // The assignment takes its argument by value, so the copy is made before the slot changes, and
    // the value may lie inside the array being replaced.
    Slot() = value.Value();
}

bool TVariant::IsMissing() const
{
    return Type() == VT_ERROR && ToError() == DISP_E_PARAMNOTFOUND;
}

bool TVariant::IsInteger() const
{
    const TVarType type = Type();
    return type == VT_I2 || type == VT_I4 || (type >= VT_I1 && type <= VT_UI8);
}

bool TVariant::IsNumber() const
{
    return IsInteger() || Type() == VT_R4 || Type() == VT_R8 || Type() == VT_CY;
}

TVariantArray& TVariant::MutableArray()
{
    const TVariantArray& array = Array();
    std::shared_ptr<void>& shared = Slot().FShared;
    // Copies just this level: nested arrays stay shared until they are changed in turn.
    if (shared.use_count() > 1)
        shared = Share(array);
    return *static_cast<TVariantArray*>(shared.get());
}

bool TVariant::operator==(const TVariant& other) const
{
    const TVariant& a = Value();
    const TVariant& b = other.Value();
    if (a.FType != b.FType)
        return false;
    if (a.IsString())
        return a.FText == b.FText && a.FOddByte == b.FOddByte;
    if (a.IsArray())
        return a.Array() == b.Array();
    if (a.IsObject())
        return a.FShared == b.FShared;
    // Compared as numbers, not bits: NaN differs from itself, and 0.0 equals -0.0.
    if (a.FType == VT_R4 || a.FType == VT_R8 || a.FType == VT_DATE)
        return a.FFloat == b.FFloat;
    return a.FInteger == b.FInteger;
}

} // namespace Quillax
