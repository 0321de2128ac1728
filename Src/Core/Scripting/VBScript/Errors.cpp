/*
 * Creates the language's errors and translates foreign failures into them. Raise and
 * RaiseSyntaxError throw errors of the language itself, CheckHostCall turns a failed HRESULT into
 * one, and CurrentError does the same for a C++ exception in flight. Messages come from one table
 * through ErrorText, and the source constant tells runtime errors from compilation errors.
 */
#include "Core/Scripting/VBScript/Errors.h"

#include "Platform/Text/LibraryErrors.h"

namespace Quillax::VBScript {
namespace {

/// Includes numbers that only scripts raise, since `Err.Raise` fills in their texts.
constexpr std::pair<int, const char*> Texts[] = {
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {17, "Can't perform requested operation"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {70, "Permission denied"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable not set"},
    {92, "For loop not initialized"},
    {94, "Invalid use of Null"},
    {424, "Object required"},
    {429, "ActiveX component can't create object"},
    {438, "Object doesn't support this property or method"},
    {445, "Object doesn't support this action"},
    {447, "Object doesn't support current locale setting"},
    {449, "Argument not optional"},
    {450, "Wrong number of arguments or invalid property assignment"},
    {451, "Object not a collection"},
    {457, "This key is already associated with an element of this collection"},
    {458, "Variable uses an Automation type not supported in VBScript"},
    {500, "Variable is undefined"},
    {501, "Illegal assignment"},
    {505, "Invalid or unqualified reference"},
    {506, "Class not defined"},
    {1001, "Out of memory"},
    {1002, "Syntax error"},
    {1005, "Expected '('"},
    {1006, "Expected ')'"},
    {1007, "Expected ']'"},
    {1010, "Expected identifier"},
    {1011, "Expected '='"},
    {1012, "Expected 'If'"},
    {1013, "Expected 'To'"},
    {1014, "Expected 'End'"},
    {1015, "Expected 'Function'"},
    {1016, "Expected 'Sub'"},
    {1017, "Expected 'Then'"},
    {1018, "Expected 'Wend'"},
    {1019, "Expected 'Loop'"},
    {1020, "Expected 'Next'"},
    {1021, "Expected 'Case'"},
    {1022, "Expected 'Select'"},
    {1023, "Expected expression"},
    {1024, "Expected statement"},
    {1025, "Expected end of statement"},
    {1026, "Expected integer constant"},
    {1029, "Expected 'With'"},
    {1031, "Invalid number"},
    {1032, "Invalid character"},
    {1033, "Unterminated string constant"},
    {1037, "Invalid use of 'Me' keyword"},
    {1038, "'loop' without 'do'"},
    {1039, "Invalid 'exit' statement"},
    {1041, "Name redefined"},
    {1044, "Cannot use parentheses when calling a Sub"},
    {1045, "Expected literal constant"},
    {1046, "Expected 'In'"},
    {1047, "Expected 'Class'"},
    {1048, "Must be defined inside a Class"},
    {1049, "Expected Let or Set or Get in property declaration"},
    {1050, "Expected 'Property'"},
    {1052, "Cannot have multiple default property/method in a Class"},
    {1053, "Class initialize or terminate do not have arguments"},
    {1054, "Property set or let must have at least one argument"},
    {1055, "Unexpected 'Next'"},
    {1057, "'Default' specification must also specify 'Public'"},
    {1058, "'Default' specification can only be on Property Get"},
    {5017, "Syntax error in regular expression"},
};

EScriptError RuntimeError(TError error, const QString& subject = {})
{
    // TErrObject::Record recognises this ": '" and closing quote to strip the subject again, so
    // scripts see the plain text while the host's message names the subject.
    const QString text = ErrorText(int(error));
    return {int(error), RuntimeErrorSource, subject.isEmpty() ? text : text + ": '" + subject + '\''};
}

} // namespace

QString ErrorText(int number)
{
    for (const auto& [known, text] : Texts)
        if (known == number)
            return text;
    return "Unknown runtime error";
}

QString SourceSeenByScripts(const QString& source)
{
    // The longer texts equal neither constant, so a source that has already been through here, as
    // one kept in `Err`, comes back unchanged.
    return source == RuntimeErrorSource || source == CompilationErrorSource ? "Microsoft " + source : source;
}

void Raise(TError error, const QString& subject)
{
    throw RuntimeError(error, subject);
}

void RaiseSyntaxError(TError error, TScriptPosition position)
{
    EScriptError raised(int(error), CompilationErrorSource, ErrorText(int(error)));
    // The position travels beside the message, which stays the plain text from the table.
    raised.Position = position;
    throw raised;
}

void CheckHostCall(HRESULT code, const TExcepInfo& info, const QString& member)
{
    if (!Failed(code))
        return;
    // These codes have an equivalent in the language, which wins over whatever the exception
    // information holds. The cases need no break, because Raise does not return.
    switch (code) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        Raise(TError::NoSuchMember, member);
    case DISP_E_BADPARAMCOUNT:
        Raise(TError::WrongArgumentCount, member);
    case DISP_E_PARAMNOTFOUND:
        Raise(TError::ArgumentNotOptional, member);
    case DISP_E_TYPEMISMATCH:
        Raise(TError::TypeMismatch, member);
    case DISP_E_OVERFLOW:
        Raise(TError::Overflow, member);
    case DISP_E_BADINDEX:
        Raise(TError::SubscriptOutOfRange, member);
    }
    // The most specific number wins: the callee's own code, then its failed result, then the code
    // of the call. With Code 0 and Result 0x80070005 the script gets 0x80070005 as a negative
    // number, since HRESULTs are not translated here as they are for `Err.Raise`.
    const int number = info.Code != 0 ? info.Code : Failed(info.Result) ? info.Result : code;
    // The fallback text describes the call's code, even when the number was taken from the
    // exception information.
    EScriptError error(number, info.Source.isEmpty() ? RuntimeErrorSource : info.Source,
                       info.Description.isEmpty() ? ResultMessage(code) : info.Description);
    error.HelpFile = info.HelpFile;
    error.HelpContext = info.HelpContext;
    throw error;
}

// Rethrows the current exception to sort it by type, so it must be called from within a catch
// block; with no exception in flight, the bare throw ends the program. The first handler that
// matches wins, which is why the particular variant errors come before the general one and
// std::exception comes last. An exception not derived from std::exception leaves this function as
// it came.
EScriptError CurrentError()
{
    try {
        throw;
    } catch (const EScriptInterrupted&) {
        // An interruption must not become a script error, or On Error Resume Next could pass over
        // it and the script would run on.
        throw;
    } catch (const EScriptError& error) {
        return error;
    } catch (const EVariantOverflowError&) {
        return RuntimeError(TError::Overflow);
    } catch (const EVariantBadIndexError&) {
        return RuntimeError(TError::SubscriptOutOfRange);
    } catch (const EVariantError& error) {
        // A failed array creation has no exception type of its own here, so it is told by its
        // message. Every other variant error that gets this far counts as a type mismatch.
        const bool isTooLarge = error.Message() == LibraryErrors::VariantArrayCreate;
        return RuntimeError(isTooLarge ? TError::OutOfMemory : TError::TypeMismatch);
    } catch (const EConvertError&) {
        return RuntimeError(TError::InvalidCall);
    } catch (const std::bad_alloc&) {
        return RuntimeError(TError::OutOfMemory);
    } catch (const std::exception& error) {
        // What is left has no number in the language, so it becomes internal error 51 but keeps
        // its own message, which the table's text would hide.
        return {int(TError::Internal), RuntimeErrorSource, MessageOf(error)};
    }
}

} // namespace Quillax::VBScript
