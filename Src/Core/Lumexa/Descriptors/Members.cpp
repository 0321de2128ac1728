/*
 * Holds the tables of members that texts, floats and date-times have, and turns an entry into a
 * descriptor. An entry pairs a name and a result type with a function of the owner's value and the
 * arguments. Lookup needs just the name and type; the function runs when the new descriptor is
 * asked for its value, and it then asks the owner first. A chain of members is thus evaluated from
 * its start outwards, anew on each request.
 */
#include "Core/Lumexa/Descriptors/Members.h"

#include "Core/Lumexa/Descriptors/FunctionDescriptor.h"
#include "Platform/Text/Numbers.h"

#include <cmath>

namespace Quillax {

using enum TMember::TKind;
using enum TValueType;

namespace {

template <auto Transform>
TVariant OnText(const TVariant& owner, const QStringList&)
{
    return Transform(owner.ToString());
}

template <class TNumber>
TVariant Length(const TVariant& owner, const QStringList&)
{
    return TNumber(owner.ToString().size());
}

// Positions start at 1: 2 and 3 on "abcdef" give "bcd". A start below 1 or unreadable counts as 1.
// A negative count is raised to 0, because mid would take -1 as the whole rest.
TVariant SubString(const TVariant& owner, const QStringList& arguments)
{
    if (arguments.size() < 2)
        return owner;
    const int start = qMax(1, StrToIntDef(arguments[0], 1));
    const int count = qMax(0, StrToIntDef(arguments[1], 0));
    return owner.ToString().mid(start - 1, count);
}

// False unless there is exactly one argument and it is not empty. The search respects case.
TVariant Contains(const TVariant& owner, const QStringList& arguments)
{
    return arguments.size() == 1 && !arguments[0].isEmpty() && owner.ToString().contains(arguments[0]);
}

// An empty text stays empty rather than becoming the bare suffix. A missing argument adds nothing.
TVariant Suffixed(const TVariant& owner, const QStringList& arguments)
{
    const QString text = owner.ToString();
    return text.isEmpty() ? text : QString(text + arguments.value(0));
}

/// An integer passes untouched, since a float could not hold every one.
template <auto Adjust>
TVariant ToWhole(const TVariant& owner, const QStringList&)
{
    return owner.IsInteger() ? owner.ToInt64() : Round(Adjust(owner.ToDouble()));
}

// The part is an int; the cast makes the value match the Float that the table declares.
template <int TDateTimeParts::*Part>
TVariant DatePart(const TVariant& owner, const QStringList&)
{
    return double(DecodeDateTime(owner.ToDateTime()).*Part);
}

template <auto Convert>
TVariant OnDate(const TVariant& owner, const QStringList&)
{
    return Convert(owner.ToDateTime());
}

TVariant FormatDate(const TVariant& owner, const QStringList& arguments)
{
    return FormatDateTime(arguments.value(0), owner.ToDateTime());
}

// A pointer of a fixed type picks one signature, so that the function can be passed to OnText as a
// template argument.
constexpr QString (*ToUpper)(QString) = UpperCase;
constexpr QString (*ToLower)(QString) = LowerCase;

// Length is the one entry that depends on the parameter: an integer for a text itself, a float for
// the result of a function.
template <class TLength>
constexpr TMember TextMembers[] = {
    {u"Length", Property, std::is_integral_v<TLength> ? Integer : Float, Length<TLength>},
    {u"ToUpper", Function, String, OnText<ToUpper>},
    {u"ToLower", Function, String, OnText<ToLower>},
    {u"Trim", Function, String, OnText<Trim>},
    {u"TrimLeft", Function, String, OnText<TrimLeft>},
    {u"TrimRight", Function, String, OnText<TrimRight>},
    {u"SubString", Function, String, SubString},
    {u"dummy", UnlistedFunction, String, Suffixed},
    {u"Contains", Function, Boolean, Contains}, // Stays last, for `MembersOfResult`.
};

// Floor and Ceil adjust the value before it is rounded, so -1.5 gives -2 and -1. Round passes it
// on as it is.
constexpr TMember FloatMembers[] = {
    {u"Round", Function, Integer, ToWhole<std::identity{}>},
    {u"Floor", Function, Integer, ToWhole<[](double value) { return std::floor(value); }>},
    {u"Ceil", Function, Integer, ToWhole<[](double value) { return std::ceil(value); }>},
};

constexpr TMember DateTimeMembers[] = {
    {u"Day", Property, Float, DatePart<&TDateTimeParts::Day>},
    {u"Month", Property, Float, DatePart<&TDateTimeParts::Month>},
    {u"Year", Property, Float, DatePart<&TDateTimeParts::Year>},
    {u"Hour", Property, Float, DatePart<&TDateTimeParts::Hour>},
    {u"Minute", Property, Float, DatePart<&TDateTimeParts::Minute>},
    {u"Second", Property, Float, DatePart<&TDateTimeParts::Second>},
    {u"ToUTC", Property, DateTime, OnDate<LocalToUtc>},
    {u"ToLocal", Property, DateTime, OnDate<UtcToLocal>},
    {u"Format", Function, String, FormatDate},
};

} // namespace

QString ValueTypeName(TValueType type)
{
    // Indexed by the enumeration value, so the order must follow TValueType.
    constexpr const char* names[] = {"string", "integer", "float", "boolean", "datetime"};
    return names[int(type)];
}

// Integers and Booleans have no members. The spans point into constant tables and stay valid for
// the whole run.
TMembers MembersOf(TValueType type)
{
    switch (type) {
    case String:
        return TextMembers<std::int64_t>;
    case Float:
        return FloatMembers;
    case DateTime:
        return DateTimeMembers;
    default:
        return {};
    }
}

// Cuts off the last of the nine text entries. An entry added after Contains would be lost here,
// and Contains would come back.
TMembers MembersOfResult(TValueType type)
{
    const TMembers members = TextMembers<double>;
    return type == String ? members.first(members.size() - 1) : TMembers();
}

QStringList MemberNames(TMembers members)
{
    QStringList names;
    for (const TMember& member : members) {
        // An unlisted function is hidden from completion, yet FindMember still finds it.
        if (member.Kind != UnlistedFunction)
            names.append(QString::fromUtf16(member.Name));
    }
    return names;
}

TRef<IDescriptor> FindMember(TMembers members, IDescriptor& owner, const QString& name)
{
    for (const TMember& member : members) {
        if (!SameText(member.Name, name))
            continue;
        // The entry is captured by reference, which requires a table that outlives the descriptor,
        // as the constant ones do. The owner is held by a counted reference, so a chain keeps its
        // earlier links alive.
        const auto evaluate = [&member, parent = RefTo(&owner)](const QStringList& arguments) {
            return member.Evaluate(parent->GetValue(), arguments);
        };
        // A property's getter takes no arguments, so an empty list is bound in advance.
        if (member.Kind == Property)
            return Create<TPropertyDescriptor>(member.ReturnType, std::bind_front(evaluate, QStringList()));
        return Create<TFunctionDescriptor>(member.ReturnType, evaluate);
    }
    return nullptr;
}

} // namespace Quillax
