/*
 * Runs script texts in one global scope and turns what they throw into `EScriptError`. Each text
 * is kept in `FSources` under its index, which is also its URL, so that `Check` can find the text
 * an exception came from and `ToScriptError` can map its position back. `Run` and `Call` keep one
 * order: look at the interruption flag, enter the script, look again, then raise the exception or
 * the noted rejection. After a run, `TryRecycle` empties a scope that may be used again, and
 * `Close` gives up one that may not.
 */
#include "Core/Scripting/JavaScript/Backend/Context.h"

#include "Core/Scripting/JavaScript/Backend/HostObjects.h"
#include "Core/Scripting/JavaScript/Backend/ReadOnly.h"
#include "Core/Scripting/JavaScript/Backend/ScriptObject.h"
#include "Core/Scripting/VBScript/Errors.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Numbers.h"

namespace Quillax::JavaScript {
namespace {

// These two numbers are only defaults: a thrown value with a numeric `number` property keeps its
// own.
constexpr int SyntaxErrorNumber = 1002;
constexpr int UncaughtErrorNumber = 5022;
constexpr char RuntimeErrorSource[] = "JavaScript runtime error";

/// A property of a thrown value, which may be anything, and may throw when it is asked. Null when it has none.
JSValueRef Peek(JSContextRef context, JSValueRef thrown, const char* name)
{
    const JSObjectRef object = JSValueIsObject(context, thrown) ? JSValueToObject(context, thrown, nullptr) : nullptr;
    // With no place given for an exception, an error thrown by a getter is dropped, so reporting
    // one error cannot raise another.
    const JSValueRef value = object ? JSObjectGetProperty(context, object, ToJSString(name).get(), nullptr) : nullptr;
    return value && !JSValueIsUndefined(context, value) ? value : nullptr;
}

QString TextOf(JSContextRef context, JSValueRef value, const QString& fallback = {})
{
    // The copy is null when the conversion itself throws, as a script's own `toString` may. The
    // fallback covers that as well as a null value.
    const TStringHandle text(value ? JSValueToStringCopy(context, value, nullptr) : nullptr);
    return text ? ToQString(text.get()) : fallback;
}

/// The failures of late-bound calls have the same numbers and texts in both languages.
EScriptError CurrentError()
{
    // Must be called from within a `catch`. An interruption comes out of the shared function as an
    // exception, and gets the number 0 here.
    try {
        EScriptError error = VBScript::CurrentError();
        if (error.Source == VBScript::RuntimeErrorSource)
            error.Source = RuntimeErrorSource;
        return error;
    } catch (const EScriptInterrupted& interruption) {
        return {0, RuntimeErrorSource, interruption.Message()};
    }
}

} // namespace

TContext::TContext(const TGroup& group, const std::atomic<bool>& interrupted)
    : FInterrupted(interrupted), FInert(group.Inert()),
      FHandle(JSGlobalContextCreateInGroup(group.Handle(), GlobalClass())), FLent(FHandle.get())
{
    InstallHostNames(*this);
}

void TContext::Close()
{
    // The order matters. Texts are taken while the scope still works, then the thread is cleared
    // so that `IsOnItsThread` turns false, then the cells are emptied, and the protected values
    // are released while their context still exists.
    MoveToThisThread();
    // The map is emptied before the loop, because taking an object's text can run script. After an
    // interruption no text is taken, so no script runs.
    for (const auto& [object, held] : std::exchange(FScriptObjects, {}))
        if (const auto survivor = FInterrupted ? nullptr : held.lock())
            survivor->KeepText(TextOf(Handle(), object));
    FThread = std::thread::id();
    // Emptying a cell releases its object and clears its `Context`, which is how `Guard` and
    // `Finalize` know that the scope is gone. The cell itself stays allocated until `Finalize`.
    for (THostCell* cell : std::exchange(Cells, {}))
        *cell = {};
    Items.clear();
    FLent.Clear();
    // The library holds this callback firmly, and so the scope that it belongs to: for ever, were it left in place.
    JSGlobalContextSetUnhandledRejectionCallback(FHandle.get(), FInert, nullptr);
    FHandle.reset();
}

bool TContext::TryRecycle()
{
    // An object that the system has been handed still needs this scope, and an interrupted machine
    // cannot go on, so either rules out another run.
    if (!FIsUnchanged || FInterrupted || !FScriptObjects.empty())
        return false;
    for (THostCell* cell : std::exchange(Cells, {})) {
        // Cells with an object belong to the finished run. Those without one serve the scope
        // itself, such as the cell behind bare names, and must stay registered for the next run.
        if (cell->Object)
            *cell = {};
        else
            Cells.insert(cell);
    }
    Items.clear();
    // Indexes start at 0 again, so the next text gets the URL "0".
    FSources.clear();
    FMemberUses.clear();
    return true;
}

void TContext::CheckInterrupt() const
{
    if (!FInterrupted)
        return;
    // The time limit starts anew after each `await`, so a script that catches this might never reach the usual one.
    JSContextGroupSetExecutionTimeLimit(JSContextGetGroup(Handle()), 0, nullptr, nullptr);
    throw EScriptInterrupted();
}

JSValueRef TContext::Run(const QString& text)
{
    CheckInterrupt();
    // Taken before the text is added, so that it equals the text's index: the third text runs
    // under "2".
    const QString url = IntToStr(FSources.size());
    const TSource& source = FSources.emplace_back(text, FMemberUses);
    // Must be decided before the text runs, while `HasOwnName` still describes the scope as it
    // was. Once false, the flag stays false, and `TryRecycle` then refuses.
    FIsUnchanged = FIsUnchanged && !source.NeedsUseFunction() &&
                   LeavesScopeAlone(text, [this](const QString& name) { return !HasOwnName(name); });
    if (source.NeedsUseFunction())
        InstallUseFunction(*this);

    JSValueRef exception = nullptr;
    const JSValueRef value =
        JSEvaluateScript(Handle(), ToJSString(source.Text()).get(), nullptr, ToJSString(url).get(), 1, &exception);
    // Comes before the exception is looked at, or a stopped script would be reported as an
    // ordinary error.
    CheckInterrupt();
    // Evaluation reports syntax and runtime errors alike. Compiling the text again tells them
    // apart: if that fails, the error is raised from here as a compilation error, otherwise
    // `CheckOutcome` raises it.
    if (exception)
        CheckSyntax(source);
    CheckOutcome(exception);
    return value;
}

void TContext::CheckSyntax(const QString& text)
{
    // The uses are collected in a local table, so a text that is only checked does not affect how
    // later texts read members.
    TMemberUses uses;
    CheckSyntax(TSource(text, uses));
}

void TContext::CheckSyntax(const TSource& source)
{
    JSValueRef exception = nullptr;
    if (!JSCheckScriptSyntax(Handle(), ToJSString(source.Text()).get(), nullptr, 1, &exception))
        throw ToScriptError(exception, &source, true);
}

bool TContext::HasOwnName(const QString& name)
{
    // While this is false, `HasBareName` denies all host names, so the lookup finds only what the
    // script or the language defines. It is restored even when the lookup is left by an exception.
    FShowsHostNames = false;
    const TFinally show([this] { FShowsHostNames = true; });
    return JSObjectHasProperty(Handle(), Global(), ToJSString(name).get());
}

JSObjectRef TContext::FindFunction(const QString& name)
{
    // Without this check a host function of that name would be found too. A global that is no
    // function, as after `var f = 1`, also gives null.
    if (!HasOwnName(name))
        return nullptr;
    const JSValueRef value = Get(Global(), name);
    const JSObjectRef object = JSValueIsObject(Handle(), value) ? JSValueToObject(Handle(), value, nullptr) : nullptr;
    return object && JSObjectIsFunction(Handle(), object) ? object : nullptr;
}

TVariant TContext::Call(JSObjectRef function, JSObjectRef self, std::span<const TVariant> arguments)
{
    CheckInterrupt();
    // The function may change any global, so the scope is not used for another run.
    FIsUnchanged = false;
    // The values sit in a vector on the heap, where the collector does not look, and converting
    // one argument could otherwise let it free an earlier one.
    TProtectedValues passed(Handle());
    for (const TVariant& argument : arguments)
        passed.Add(ToJS(argument));
    JSValueRef exception = nullptr;
    const JSValueRef result =
        JSObjectCallAsFunction(Handle(), function, self, passed.Values().size(), passed.Values().data(), &exception);
    CheckInterrupt();
    CheckOutcome(exception);
    return ToVariant(result);
}

JSValueRef TContext::Get(JSObjectRef object, const QString& name)
{
    JSValueRef exception = nullptr;
    const JSValueRef value = JSObjectGetProperty(Handle(), object, ToJSString(name).get(), &exception);
    // A rejection noted meanwhile is left for the next `CheckOutcome`; only what the getter threw
    // is raised here.
    Check(exception);
    return value;
}

void TContext::Set(JSObjectRef object, const QString& name, JSValueRef value, JSPropertyAttributes attributes)
{
    JSValueRef exception = nullptr;
    JSObjectSetProperty(Handle(), object, ToJSString(name).get(), value, attributes, &exception);
    Check(exception);
}

bool TContext::TakeIsCalled(const QString& name)
{
    // An announcement is used up by the next question, even one about another name. If "Item" was
    // announced and "Count" is asked for, it is dropped and the table answers; a name missing
    // there counts as not called.
    if (const auto announced = std::exchange(FAnnouncedUse, {}); announced && announced->first == name)
        return announced->second;
    const auto use = FMemberUses.find(name);
    return use != FMemberUses.end() && use->second;
}

void TContext::NoteRejection(JSValueRef reason)
{
    if (FRejection)
        return;
    // The collector does not see a value held in a member, so it is protected here until `FLent`
    // is cleared.
    FLent.Add(reason);
    FRejection = reason;
}

void TContext::CheckOutcome(JSValueRef exception)
{
    // The rejection is taken even when an exception wins over it, so it cannot fail a later,
    // unrelated run.
    const JSValueRef rejection = std::exchange(FRejection, nullptr);
    Check(exception ? exception : rejection);
}

void TContext::Check(JSValueRef exception)
{
    if (!exception)
        return;
    CheckInterrupt();
    // A thrown value need not have a usable `sourceURL`: for `throw 5` there is no index, and so
    // no source. The cast turns a negative index into a huge one, which the bound then rejects.
    const auto index = TryStrToInt(TextOf(Handle(), Peek(Handle(), exception, "sourceURL")));
    throw ToScriptError(exception, index && std::size_t(*index) < FSources.size() ? &FSources[*index] : nullptr, false);
}

EScriptError TContext::ToScriptError(JSValueRef exception, const TSource* source, bool compiling)
{
    const auto text = [&](const char* name, const QString& fallback = {}) {
        return TextOf(Handle(), Peek(Handle(), exception, name), fallback);
    };
    // Tries the `description` property first, then the value as text, then the fixed phrase.
    const QString description = text("description", TextOf(Handle(), exception, "Exception thrown and not caught"));
    EScriptError error(StrToIntDef(text("number"), compiling ? SyntaxErrorNumber : UncaughtErrorNumber),
                       text("source", compiling ? "JavaScript compilation error" : RuntimeErrorSource),
                       source ? source->AsWritten(description) : description);
    const int line = StrToIntDef(text("line"), 0);
    const int column = compiling ? 0 : StrToIntDef(text("column"), 0);
    if (source && line > 0)
        error.Position = source->OriginalPosition(line - 1, column > 0 ? std::optional(column - 1) : std::nullopt);
    return error;
}

JSValueRef TContext::CurrentErrorToJS()
{
    // Must run while the exception is being handled. The properties added below are those that
    // `ToScriptError` reads, so a host error that the script does not catch keeps its number and
    // source on the way out.
    const EScriptError raised = CurrentError();
    const JSValueRef message = ToJS(raised.Message());
    const JSObjectRef error = JSObjectMakeError(Handle(), 1, &message, nullptr);
    const auto add = [&](const char* name, const TVariant& value) {
        JSObjectSetProperty(Handle(), error, ToJSString(name).get(), ToJS(value), kJSPropertyAttributeNone, nullptr);
    };
    if (error) {
        add("description", raised.Message());
        add("number", raised.Number);
        add("source", raised.Source);
    }
    // Where no error object could be made, the message alone is thrown.
    return error ? error : message;
}

} // namespace Quillax::JavaScript
