#pragma once

// What a control shows of an action or of options. Wherever a binding is asked for, any of these will do:
//
//     &TAction::FileSpec                                  a data member
//     {&TAction::GetRecurse, &TAction::SetRecurse}        a getter (or data member) and a setter
//     {[](TAction& a) { return …; }, [](TAction& a, bool value) { … }}
//     Not(&TAction::Quiet)      Member(&TAction::Flags, TFlag::Data)      Together(&TAction::Fail, &TAction::Inverted)
//     {}                                                  none

#include "Platform/Base/Enum.h"
#include "Platform/Base/Object.h"
#include "Platform/Text/StringList.h"
#include "Platform/Time/DateTime.h"

#include <QVariant>

#include <functional>

namespace Quillax {

/// The cells of a grid, row by row. A check cell is "1" or empty.
using TGridRows = QList<QStringList>;

/// What a control can edit. Enumerations and sets are numbers; a string list also serves as a text, and the reverse.
enum class TBindingKind { Any, Flag, Number, Text, Date, Rows };

namespace Detail {

template <class T>
constexpr TBindingKind BindingKindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return TBindingKind::Flag;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T> || requires(T set) { set.Bits(); })
        return TBindingKind::Number;
    else if constexpr (std::is_same_v<T, TDateTime>)
        return TBindingKind::Date;
    else if constexpr (std::is_same_v<T, TGridRows>)
        return TBindingKind::Rows;
    else {
        static_assert(std::is_convertible_v<T, QString> || std::is_convertible_v<T, TStrings>, "no control edits this");
        return TBindingKind::Text;
    }
}

/// Lines are joined with CR LF.
QString TextOfValue(const QVariant& value);
QStringList LinesOfValue(const QVariant& value);
QVariant RowsToValue(const TGridRows& rows);
TGridRows RowsOfValue(const QVariant& value);

template <class T>
QVariant ToFormValue(const T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, QStringList>)
        return value;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return qlonglong(value);
    else if constexpr (requires { value.Bits(); })
        return qlonglong(value.Bits());
    else if constexpr (std::is_same_v<T, TDateTime>)
        return value.Days;
    else if constexpr (std::is_same_v<T, TStrings>)
        return value.Lines();
    else if constexpr (std::is_same_v<T, TGridRows>)
        return RowsToValue(value);
    else if constexpr (std::is_same_v<T, QChar>)
        return value.isNull() ? QString() : QString(value);
    else
        return QString(value);
}

template <class T>
T FromFormValue(const QVariant& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.toBool();
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return T(value.toLongLong());
    else if constexpr (requires { T::FromBits(0); })
        return T::FromBits(std::uint64_t(value.toLongLong()));
    else if constexpr (std::is_same_v<T, TDateTime>)
        return TDateTime(value.toDouble());
    else if constexpr (std::is_same_v<T, TStrings> || std::is_same_v<T, QStringList>)
        return LinesOfValue(value);
    else if constexpr (std::is_same_v<T, TGridRows>)
        return RowsOfValue(value);
    else if constexpr (std::is_same_v<T, QChar>)
        return (TextOfValue(value) + QChar()).front();
    else
        return TextOfValue(value);
}

// Only declared: they name the class that a member belongs to, or that a lambda takes.
template <class M, class C>
C* SubjectOf(M C::*);
template <class R, class L, class C>
C* SubjectOfCall(R (L::*)(C&) const);
template <class L>
auto SubjectOf(const L&) -> decltype(SubjectOfCall(&L::operator()));

} // namespace Detail

/// A binding with its types erased. Both functions raise `EInvalidCast` for an object of another class.
struct TFormAccess {
    std::function<QVariant(TObject&)> Get;
    std::function<void(TObject&, const QVariant&)> Set;
};

template <TBindingKind Kind>
struct TFormBinding : TFormAccess {
    TFormBinding() = default;
    explicit TFormBinding(TFormAccess access) : TFormAccess(std::move(access)) {}

    template <TBindingKind Other>
    requires(Kind == TBindingKind::Any) TFormBinding(const TFormBinding<Other>& other) : TFormAccess(other) {}

    template <class M, class C>
    TFormBinding(M C::*member) : TFormBinding(member, member)
    {}

    template <class TGetter, class TSetter>
    TFormBinding(TGetter getter, TSetter setter)
    {
        using C = std::remove_cvref_t<decltype(*Detail::SubjectOf(getter))>;
        using T = std::remove_cvref_t<std::invoke_result_t<TGetter, C&>>;
        static_assert(Kind == TBindingKind::Any || Kind == Detail::BindingKindOf<T>(),
                      "this control cannot edit a property of that type");
        Get = [getter](TObject& object) { return Detail::ToFormValue<T>(std::invoke(getter, As<C>(object))); };
        Set = [setter](TObject& object, const QVariant& value) {
            if constexpr (std::is_member_object_pointer_v<TSetter>)
                std::invoke(setter, As<C>(object)) = Detail::FromFormValue<T>(value);
            else if constexpr (std::is_member_function_pointer_v<TSetter>)
                (As<std::remove_pointer_t<decltype(Detail::SubjectOf(setter))>>(object).*
                 setter)(Detail::FromFormValue<T>(value));
            else
                setter(As<C>(object), Detail::FromFormValue<T>(value));
        };
    }
};

using TAnyBinding = TFormBinding<TBindingKind::Any>;
using TFlagBinding = TFormBinding<TBindingKind::Flag>;
using TNumberBinding = TFormBinding<TBindingKind::Number>;
using TTextBinding = TFormBinding<TBindingKind::Text>;
using TDateBinding = TFormBinding<TBindingKind::Date>;
using TRowsBinding = TFormBinding<TBindingKind::Rows>;

/// What a radio button or an item stands for: a flag, number, enumerator or text, or a pair of them for `Together`.
struct TFormValue {
    TFormValue() = default;
    template <class T>
    TFormValue(const T& value) : Value(Detail::ToFormValue(value))
    {}
    TFormValue(const TFormValue& first, const TFormValue& second);

    QVariant Value;
};

TFlagBinding Not(const TFlagBinding& flag);
/// Whether a set holds an element.
TFlagBinding MemberAt(const TNumberBinding& set, int ordinal);
template <class TEnum>
TFlagBinding Member(const TNumberBinding& set, TEnum element)
{
    return MemberAt(set, int(element));
}
/// Two properties that one choice sets; its values are pairs, such as `{true, false}`.
TAnyBinding Together(const TAnyBinding& first, const TAnyBinding& second);
/// Lines of the form "name=value" as rows of two cells.
TRowsBinding NameValueRows(const TTextBinding& lines);

} // namespace Quillax
