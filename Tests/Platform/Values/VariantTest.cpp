/*
 * Checks how a variant converts, copies, refers to a shared slot and calls an object by name.
 * Conversions are compared by resulting type and text, refusals by exception type and often by
 * message. A small scriptable object serves the dispatch tests: names are looked up to an id, the
 * id is invoked, and a failure inside travels back as error data that the calling helpers raise
 * again.
 */
#include "Platform/Values/Variant.h"

#include "Platform/Values/Dispatch.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Its default member, "Value", can be read and set; "Fail" raises.
class TBox : public TObject, public IDispatch {
public:
    // The position in the list is the id, so "Value" gets 0, which is DISPID_VALUE, and "Fail"
    // gets 1. Reordering the names would change the default member.
    TDispID GetIDOfName(const QString& name) override { return IndexText(name, {"Value", "Fail"}); }

    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override
    {
        // An exception must not leave Invoke. The guard fills in the error and returns
        // DISP_E_EXCEPTION instead.
        return GuardInvoke(error, [&] {
            if (id != DISPID_VALUE)
                throw EConvertError("as asked");
            // A put brings the new value as its last argument.
            if (IsPut(flags))
                Value = arguments.back().Value();
            result = Value;
            return S_OK;
        });
    }

    TVariant Value;
};

} // namespace

TEST(Variant, ConvertsBetweenTypes)
{
    // Halves go to the even neighbour: 2.5 gives 2, " 3.5 " gives 4, and -35000 ten-thousandths,
    // or -3.5, gives -4. 9007199254740993 is 2^53 + 1, which a double cannot hold, so text must
    // reach a 64-bit integer without passing through one.
    const std::tuple<TVariant, TVarType, const char*> cases[] = {
        {{}, VT_I4, "0"},
        {true, VT_I2, "-1"},
        {2.5, VT_UI1, "2"},
        {" 3.5 ", VT_I4, "4"},
        {"$FF", VT_R8, "255"},
        {"9007199254740993", VT_I8, "9007199254740993"},
        {"false", VT_BOOL, "False"},
        {0.1, VT_R4, "0.1"},
        {-0.25, VT_CY, "-0.25"},
        {100, VT_CY, "100"},
        {TVariant::FromCurrency(-35000), VT_I4, "-4"},
        {UINT64_MAX, VT_BSTR, "18446744073709551615"},
    };
    for (const auto& [value, type, text] : cases) {
        EXPECT_EQ(value.ConvertTo(type).Type(), type) << text;
        EXPECT_EQ(value.ConvertTo(type).ToString(), text);
    }
    // 1 January 1900 is day 2, and 06:00 is a quarter of a day.
    EXPECT_EQ(TVariant("1900-01-01T06:00").ToDateTime().Days, 2.25);
}

TEST(Variant, RefusesWhatDoesNotConvert)
{
    EXPECT_EQ(RaisedBy<EVariantTypeCastError>([] { TVariant("abc").ToInt64(); }),
              "Could not convert variant of type (String) into type (Int64)");
    EXPECT_EQ(RaisedBy<EVariantOverflowError>([] { TVariant(3e9).ToInt32(); }),
              "Overflow while converting variant of type (Double) into type (Integer)");
    // As doubles these two would round to the ends of the range.
    for (const char* text : {"-9223372036854775809", " 9223372036854775808"})
        EXPECT_EQ(RaisedBy<EVariantOverflowError>([&] { TVariant(text).ToInt64(); }),
                  "Overflow while converting variant of type (String) into type (Int64)");
    // A number out of range is an overflow, whereas a text with no reading as a date is a failed
    // cast.
    EXPECT_THROW(TVariant(-1).ConvertTo(VT_UI1), EVariantOverflowError);
    EXPECT_THROW(TVariant("true").ToDateTime(), EVariantTypeCastError);
    for (const TVariant& value : {TVariant::Null(), TVariant::Missing(), TVariant::Nothing(), TVariant(TVariantArray()),
                                  TVariant::FromObject(Create<TObject>())})
        EXPECT_EQ(value.ToStringDef("none"), "none") << value.Type();
}

TEST(Variant, ArraysAreValuesWithBounds)
{
    // Bounds are inclusive, so 1 to 2 by 0 to 0 makes two elements.
    TVariant first = TVariantArray::WithBounds({{1, 2}, {0, 0}});
    const int index[] = {2, 0};
    first.MutableArray().At(index) = "kept";
    TVariant second = first;
    // The copy grows while the first array keeps its two elements.
    second.MutableArray().Resize(3);
    EXPECT_EQ(first.Type(), VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(first.Array().Elements().size(), 2u);
    EXPECT_EQ(second.Array().At(index).ToString(), "kept");
    // One index does not address an array of two dimensions.
    EXPECT_THROW(first.Array().At(1), EVariantBadIndexError);
    // 2^31 by 2^31 is 2^62 elements, which must be refused.
    EXPECT_THROW(TVariantArray::WithBounds({{0, INT32_MAX}, {0, INT32_MAX}}), EVariantError);

    // The source lives inside the array that this assignment replaces, so it has to be copied
    // before the array is let go.
    first = first.Array().At(index);
    EXPECT_EQ(first.ToString(), "kept");
}

TEST(Variant, AReferenceStandsForItsSlot)
{
    const auto slot = std::make_shared<TVariant>(1);
    TVariant reference = TVariant::ByRef(slot);
    reference.Store("2");
    // Storing a reference into its own slot must leave the value there, and not a slot that refers
    // to itself.
    reference.Store(reference);
    EXPECT_EQ(*slot, TVariant("2"));
    EXPECT_EQ(reference.ToInt32(), 2);
    // Plain assignment replaces the reference itself; only Store writes through to the slot.
    reference = 3;
    EXPECT_EQ(*slot, TVariant("2"));
}

TEST(Variant, ATextKeepsItsOddByteWhereverItGoes)
{
    TVariant odd = TVariant::TextWithOddByte("ab", 0x63);
    // Copied before the move, which may leave the source without its text.
    const TVariant copy = odd;
    TVariant moved = std::move(odd);
    const auto slot = std::make_shared<TVariant>();
    TVariant::ByRef(slot).Store(copy);
    const TVariant* holders[] = {&copy, &moved, slot.get()};
    for (const TVariant* value : holders) {
        EXPECT_EQ(value->ToString(), "ab");
        EXPECT_EQ(value->OddByte(), 0x63);
        EXPECT_EQ(*value, copy);
    }
    // The byte takes part in equality, so the same text without it is a different value.
    EXPECT_NE(copy, TVariant("ab"));
    EXPECT_EQ(TVariant("ab").OddByte(), std::nullopt);
    moved = 1;
    EXPECT_EQ(moved.OddByte(), std::nullopt);
    EXPECT_EQ(copy.ConvertTo(VT_BSTR), copy);
}

TEST(Dispatch, CallsByNameAndCarriesFailuresBack)
{
    const auto box = Create<TBox>();
    PutProperty(*box, "value", 42);
    EXPECT_EQ(GetProperty(*box, "VALUE"), TVariant(42));
    // The text of an object is that of its default member.
    EXPECT_EQ(TVariant(box).ToString(), "42");
    EXPECT_EQ(TVariant::FromObject(box).ToDispatch(), box);
    EXPECT_EQ(RaisedBy<EOleException>([&] { CallMethod(*box, "Fail"); }), "as asked");
    EXPECT_EQ(RaisedBy([&] { CallMethod(*box, "Other"); }), "Method 'Other' not supported by automation object");

    TVariant result;
    TExcepInfo error;
    EXPECT_EQ(box->Invoke(1, DISPATCH_METHOD, {}, result, error), DISP_E_EXCEPTION);
    EXPECT_EQ(error.Code, 9999);
    EXPECT_EQ(error.Source, "EConvertError");
    EXPECT_EQ(SafeCall(error, [] { throw Exception("plain"); }), E_UNEXPECTED);
    // A failed result code comes back as it was, while a plain exception has no code of its own
    // and becomes E_UNEXPECTED.
    EXPECT_EQ(SafeCall(error, [] { OleCheck(E_NOTIMPL); }), E_NOTIMPL);

    box->Value = box;
    // The default member leads back to the same box, so following it has to stop and give the
    // default.
    EXPECT_EQ(TVariant(box).ToStringDef("circle"), "circle");
    // Breaks the cycle, since the box would otherwise be kept alive by its own value.
    box->Value = {};
}

} // namespace Quillax::Test
