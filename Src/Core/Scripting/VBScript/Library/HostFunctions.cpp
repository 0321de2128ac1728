#include "Core/Scripting/VBScript/Library/Library.h"

#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Library/RegExp.h"
#include "Core/Scripting/VBScript/Parser.h"
#include "Platform/Storage/ProgID.h"
#include "Platform/System/HostDialogs.h"

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

/// GetRef takes nothing but text.
QString TextArgument(const TCall& call)
{
    if (!call[0].IsString())
        Raise(TError::TypeMismatch);
    return call[0].ToString();
}

/// Execute and ExecuteGlobal take a text, or an object whose default member gives one.
QString ProgramArgument(const TCall& call)
{
    const TVariant program = call[0].IsObject() ? ToScalar(call[0]) : call[0];
    if (!program.IsString())
        Raise(TError::TypeMismatch);
    return program.ToString();
}

/// An error in text that was made at run time is reported at the statement that ran it.
TVariant RunText(const TCall& call, const std::function<TVariant(const QString&)>& run)
{
    const TRuntime::TEntry entry(call.Frame.Runtime);
    // The names of the text that ran before may now be at the addresses of this one's.
    ++call.Frame.Runtime.Scopes;
    try {
        return run(call.Text(0));
    } catch (EScriptError& error) {
        error.Position.reset();
        throw;
    }
}

TVariant Eval(const TCall& call)
{
    return RunText(call, [&](const QString& text) {
        return IsBlank(text) ? TVariant() : call.Frame.Evaluate(TParser::ParseExpression(text));
    });
}

TVariant ExecuteIn(TFrame& frame, const TCall& call)
{
    const QString program = ProgramArgument(call);
    return RunText(call, [&](const QString&) {
        frame.Run(TParser::ParseProgram(program), true);
        return TVariant();
    });
}

TVariant ExecuteGlobal(const TCall& call)
{
    TFrame global(call.Frame.Runtime);
    return ExecuteIn(global, call);
}

TVariant GetRef(const TCall& call)
{
    TRuntime& runtime = call.Frame.Runtime;
    const auto found = runtime.Procedures.find(TextArgument(call));
    if (found == runtime.Procedures.end())
        Raise(TError::InvalidCall);
    return Create<TProcedureReference>(RefTo(&runtime), found->second);
}

TVariant CreateObject(const QString& progID)
{
    if (SameText(progID, u"VBScript.RegExp"))
        return NewRegExp();
    try {
        return CreateOleObject(progID);
    } catch (const EClassFactoryError&) {
        Raise(TError::CannotCreateObject, progID);
    }
}

TVariant MsgBox(const TCall& call)
{
    const auto request = TMessageRequest::FromStyle(call.Text(0), call.Text(2, DefaultDialogTitle), call.Long(1));
    return std::int16_t(HostDialogs()->MessageBox(request));
}

TVariant InputBox(const TCall& call)
{
    const auto answer = HostDialogs()->InputBox(
        {.Title = call.Text(1, DefaultDialogTitle), .Prompt = call.Text(0), .Value = call.Text(2)});
    return answer ? TVariant(*answer) : TVariant();
}

// clang-format off
constexpr TFunction Functions[] = {
    {"Eval", 1, 1, First, Eval},
    {"Execute", 1, 1, None, QUILLAX_FUNCTION { return ExecuteIn(call.Frame, call); }},
    {"ExecuteGlobal", 1, 1, None, ExecuteGlobal},
    {"GetRef", 1, 1, None, GetRef},
    {"CreateObject", 1, 2, None, QUILLAX_FUNCTION { return CreateObject(call.Text(0)); }},
    {"GetObject", 1, 2, None, QUILLAX_FUNCTION { return CreateObject(call.Text(1, call.Text(0))); }},
    {"MsgBox", 1, 5, None, MsgBox},
    {"InputBox", 1, 7, None, InputBox},
    {"ScriptEngine", 0, 0, None, QUILLAX_FUNCTION { return "VBScript"; }},
    {"ScriptEngineMajorVersion", 0, 0, None, QUILLAX_FUNCTION { return 5; }},
    {"ScriptEngineMinorVersion", 0, 0, None, QUILLAX_FUNCTION { return 8; }},
    {"ScriptEngineBuildVersion", 0, 0, None, QUILLAX_FUNCTION { return 0; }},
};
// clang-format on

} // namespace

std::span<const TFunction> HostFunctions()
{
    return Functions;
}

} // namespace Quillax::VBScript
