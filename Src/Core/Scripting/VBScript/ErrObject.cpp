/*
 * Holds the error that scripts read through `Err` and lets them raise their own. Record copies a
 * caught error into the fields that Describe exposes as properties; Raise builds a new error from
 * its arguments and those same fields and throws it, without changing the fields itself.
 */
#include "Core/Scripting/VBScript/ErrObject.h"

#include "Core/Scripting/VBScript/Conversions.h"

namespace Quillax::VBScript {

void TErrObject::Describe(TClassBuilder<Self>& type)
{
    // Lets a script use the object as a number, since ToScalar asks an object for its default
    // member.
    type.DefaultProperty("Number");
    type.Property("Number", &Self::FNumber);
    type.Property("Source", &Self::FSource);
    type.Property("Description", &Self::FDescription);
    type.Property("HelpFile", &Self::FHelpFile);
    type.Property("HelpContext", &Self::FHelpContext);
    type.Method("Clear", &Self::Clear);
    type.VariadicMethod("Raise", &Self::RaiseError, {"Number", "Source", "Description", "HelpFile", "HelpContext"});
}

void TErrObject::Record(const EScriptError& error)
{
    FNumber = error.Number;
    FSource = SourceSeenByScripts(error.Source);
    // The host's message may name what the error is about; the description is the language's text alone.
    const QString text = ErrorText(error.Number);
    // "Type mismatch: 'x'" is cut to "Type mismatch". The pattern is the one that RuntimeError in
    // Errors.cpp builds, so the two must change together. Clear records number 0 with an empty
    // message, which does not match, and so empties the description.
    const bool isNamed = error.Message().startsWith(text + ": '") && error.Message().endsWith(u'\'');
    FDescription = isNamed ? text : error.Message();
    FHelpFile = error.HelpFile;
    FHelpContext = error.HelpContext;
}

namespace {

/// An HRESULT that stands for one of the language's errors raises that error.
int LanguageNumber(int number)
{
    constexpr std::uint32_t ControlFacility = 0x800A0000;
    static constexpr std::pair<std::uint32_t, TError> results[] = {
        {0x8007000E, TError::OutOfMemory},         {0x80070057, TError::InvalidCall},
        {0x80020005, TError::TypeMismatch},        {0x8002000A, TError::Overflow},
        {0x8002000B, TError::SubscriptOutOfRange}, {0x80020012, TError::DivisionByZero},
        {0x80020003, TError::NoSuchMember},        {0x80020006, TError::NoSuchMember},
        {0x8002000E, TError::WrongArgumentCount},  {0x80020004, TError::ArgumentNotOptional},
        {0x80004001, TError::ActionNotSupported},  {0x80070005, TError::PermissionDenied},
    };
    const auto code = std::uint32_t(number);
    // The low half is the language's own number: 0x800A000D gives 13.
    if ((code & 0xFFFF0000) == ControlFacility)
        return int(code & 0xFFFF);
    for (const auto& [result, error] : results)
        if (result == code)
            return int(error);
    // Other values stay as they are, so a failed HRESULT remains negative.
    return number;
}

} // namespace

/// What is left out comes from the object's properties, else from the number.
void TErrObject::RaiseError(std::span<const TVariant> arguments)
{
    if (arguments.empty() || arguments.size() > 5)
        Raise(TError::WrongArgumentCount, "Raise");
    const int number = LanguageNumber(ToLong(arguments[0]));
    // Checked after the translation, so 0x800A0000, which becomes 0, is refused too. Negative
    // numbers pass: they are HRESULTs that the table does not know.
    if (number == 0 || number > 0xFFFF)
        Raise(TError::InvalidCall, "Raise");
    // An argument counts as left out when the list ends before it or when it was skipped between
    // commas.
    const auto argument = [&](std::size_t index, const TVariant& otherwise) {
        return index < arguments.size() && !arguments[index].IsMissing() ? arguments[index] : otherwise;
    };
    // After a recorded error, a bare number thus keeps the earlier source and description. With
    // empty fields, a number the language does not use gets "Unknown runtime error".
    EScriptError error(number, ToText(argument(1, FSource.isEmpty() ? RuntimeErrorSource : FSource)),
                       ToText(argument(2, FDescription.isEmpty() ? ErrorText(number) : FDescription)));
    error.HelpFile = ToText(argument(3, FHelpFile));
    error.HelpContext = ToLong(argument(4, FHelpContext));
    throw error;
}

} // namespace Quillax::VBScript
