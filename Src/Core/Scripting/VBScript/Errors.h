#pragma once

#include "Core/Scripting/ActiveScript.h"

namespace Quillax::VBScript {

/// The language's error numbers. Those from 1000 to 1999 are found when compiling.
enum class TError {
    InvalidCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    ArrayFixed = 10,
    DivisionByZero = 11,
    TypeMismatch = 13,
    OutOfStringSpace = 14,
    OutOfStackSpace = 28,
    Internal = 51,
    PermissionDenied = 70,
    ObjectNotSet = 91,
    ForLoopNotInitialized = 92,
    InvalidUseOfNull = 94,
    ObjectRequired = 424,
    CannotCreateObject = 429,
    NoSuchMember = 438,
    ActionNotSupported = 445,
    LocaleNotSupported = 447,
    ArgumentNotOptional = 449,
    WrongArgumentCount = 450,
    NotACollection = 451,
    UnsupportedType = 458,
    VariableUndefined = 500,
    IllegalAssignment = 501,
    UnqualifiedReference = 505,
    ClassNotDefined = 506,
    TooComplex = 1001,
    Syntax = 1002,
    ExpectedOpenParenthesis = 1005,
    ExpectedCloseParenthesis = 1006,
    ExpectedCloseBracket = 1007,
    ExpectedIdentifier = 1010,
    ExpectedEquals = 1011,
    ExpectedIf = 1012,
    ExpectedTo = 1013,
    ExpectedEnd = 1014,
    ExpectedFunction = 1015,
    ExpectedSub = 1016,
    ExpectedThen = 1017,
    ExpectedWend = 1018,
    ExpectedLoop = 1019,
    ExpectedNext = 1020,
    ExpectedCase = 1021,
    ExpectedSelect = 1022,
    ExpectedExpression = 1023,
    ExpectedStatement = 1024,
    ExpectedEndOfStatement = 1025,
    ExpectedIntegerConstant = 1026,
    ExpectedWith = 1029,
    InvalidNumber = 1031,
    InvalidCharacter = 1032,
    UnterminatedString = 1033,
    InvalidMe = 1037,
    LoopWithoutDo = 1038,
    InvalidExit = 1039,
    NameRedefined = 1041,
    ParenthesesInCall = 1044,
    ExpectedLiteral = 1045,
    ExpectedIn = 1046,
    ExpectedClass = 1047,
    OnlyInClass = 1048,
    ExpectedLetSetOrGet = 1049,
    ExpectedProperty = 1050,
    SecondDefault = 1052,
    EventWithArguments = 1053,
    PutWithoutArgument = 1054,
    UnexpectedNext = 1055,
    DefaultNotPublic = 1057,
    DefaultNotGet = 1058,
    RegularExpressionSyntax = 5017,
};

/// What the host's messages name as the source of the language's own errors.
inline constexpr char RuntimeErrorSource[] = "VBScript runtime error";
inline constexpr char CompilationErrorSource[] = "VBScript compilation error";

/// The source as `Err.Source` gives it: scripts compare the language's own sources with these longer texts.
QString SourceSeenByScripts(const QString& source);

/// "Unknown runtime error" for a number that the language does not use.
QString ErrorText(int number);

/// `subject` names what the error is about: "Type mismatch: 'subject'".
[[noreturn]] void Raise(TError error, const QString& subject = {});
[[noreturn]] void RaiseSyntaxError(TError error, TScriptPosition position);

/// Raises the script's view of a host call's failure.
void CheckHostCall(HRESULT code, const TExcepInfo& info, const QString& member);

/// The exception being handled, as a script error. An interruption is raised again.
EScriptError CurrentError();

} // namespace Quillax::VBScript
