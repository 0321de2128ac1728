#include "Core/Variables/VariableState.h"

#include "Core/Utils/Path.h"
#include "Core/Utils/Variants.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Values/Dispatch.h"
#include "Platform/Values/NumberTyping.h"

#include <atomic>

namespace Quillax {

using enum TVariableType;

namespace {

std::atomic<std::uint64_t> CurrentKindGeneration = 0;

std::optional<bool> BooleanWord(const QString& text)
{
    const int index = IndexText(text, {u"false", u"true"});
    return index < 0 ? std::nullopt : std::optional(index == 1);
}

std::optional<TDateTime> TryReadScriptDate(const TVariant& value)
{
    if (value.Type() != VT_DISPATCH || value.IsNothing())
        return {};
    const auto part = [date = value.ToDispatch()](const char* name) { return CallMethod(*date, name).ToInt32(); };
    try {
        return TryEncodeDateTime({part("getFullYear"), part("getMonth") + 1, part("getDate"), part("getHours"),
                                  part("getMinutes"), part("getSeconds"), part("getMilliseconds")});
    } catch (const Exception&) {
        return {};
    }
}

TDateTime ToDateTime(const TVariant& value)
{
    if (const auto date = TryReadScriptDate(value))
        return *date;
    QString text = value.IsString() ? value.ToString() : QString();
    if (!text.contains(u'T'))
        return value.ToDateTime();
    text[FindText(text, u"T")] = u' ';
    return TVariant(text).ToDateTime();
}

QString ToText(const TVariant& value)
{
    if (!TVariantUtils::VarCanConvertToString(value))
        throw EConvertError("Cannot convert value to string");
    return value.ToStringDef();
}

void SetOrRemoveInEnvironment(const QString& name, const QString& text)
{
    if (text.isEmpty())
        TEnvironment::Remove(name);
    else
        TEnvironment::Set(name, text);
}

} // namespace

std::uint64_t KindGeneration()
{
    return CurrentKindGeneration;
}

void AdvanceKindGeneration()
{
    ++CurrentKindGeneration;
}

TVariant CreateDefaultValue(const TVariant& value)
{
    if (value.IsEmptyOrNull())
        return QString();
    const QString text = value.ToStringDef();
    if (StartsText(u"0x", text) || StartsText(u"x", text) || text.startsWith(u'$'))
        return value;
    if (auto number = TypedNumber(text))
        return *std::move(number);
    if (const auto boolean = BooleanWord(text))
        return *boolean;
    return value;
}

TVariant InitialValue(TVariableType type, const QString& defaultValue)
{
    if (type == btString || type == btPassword)
        return defaultValue;
    // By way of a float, a large integer would lose digits.
    if (const auto integer = type == btInteger ? TryStrToInt64(defaultValue) : std::nullopt)
        return *integer;
    return CreateDefaultValue(defaultValue);
}

TVariant TVariableData::Converted(const TVariant& value) const
{
    try {
        switch (Type) {
        case btString: {
            const QString text = ToText(value);
            return CanonicalizePath && !text.isEmpty() ? TPathUtils::CompressRelativePath(text) : text;
        }
        case btPassword:
            return ToText(value);
        case btInteger:
            return value.ToInt64();
        case btDouble:
            return value.ToDouble();
        case btDateTime:
            return ToDateTime(value);
        case btBoolean:
            return value.ToBool();
        case btVariant:
            break;
        }
        return value.Value();
    } catch (const Exception& error) {
        RaiseNotStorable(error.Message());
    }
}

void TVariableData::RaiseNotStorable(const QString& reason) const
{
    throw EVariableTypeException("Variable " + Name + " Is of Type " + TVariableTypeHelper::Name(Type) + CRLF +
                                 "Failed to set the value : " + reason);
}

void TVariableData::Write(TVariant value)
{
    Value() = std::move(value);
    if (!IsInEnvironment())
        return;
    try {
        SetOrRemoveInEnvironment(Name, Value().ToStringDef());
    } catch (const EEnvironmentError& error) {
        throw Exception("Unable to set environment variable " + Name + CRLF + error.Message() + CRLF +
                        "NOTE : This may indicate that the value is too large to fit in an eviroment variable "
                        "(the windows error message is uninformative!");
    }
}

void TVariableData::ExportAfterReset(const TVariant& value) const
{
    try {
        // What was inherited reaches children unchanged, even when it is empty.
        if (Scope == TVariableScope::vtEnvironment)
            TEnvironment::Set(Name, value.ToStringDef());
        else if (MakeEnv)
            SetOrRemoveInEnvironment(Name, value.ToStringDef());
    } catch (const EEnvironmentError&) {
    }
}

TVariant TVariableData::Read()
{
    if (!IsInEnvironment())
        return Value();
    const QString text = TEnvironment::Value(Name);
    const auto boolean = BooleanWord(text);
    const TVariant value = boolean ? TVariant(*boolean) : TVariant(text);
    Value() = Converted(value);
    return value;
}

QString TVariableData::PlainText()
{
    return IsInEnvironment() ? TEnvironment::Value(Name) : Value().ToStringDef();
}

QString TVariableData::FormattedText()
{
    if (FormatString.isEmpty() || IsInEnvironment())
        return PlainText();
    switch (Type) {
    case btString:
        return Format(FormatString, Value().ToString());
    case btInteger:
        return Format(FormatString, Value().ToInt64());
    case btDouble:
        return Format(FormatString, Value().ToDouble());
    case btDateTime:
        return FormatDateTime(FormatString, Value().ToDateTime());
    default:
        return PlainText();
    }
}

} // namespace Quillax
