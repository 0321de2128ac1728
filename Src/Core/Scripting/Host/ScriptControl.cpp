/*
 * Drives one script text through its site and opens the engine when an operation first needs it.
 * Activation, evaluation and procedure calls share WhileOpen, which makes them an interruptible
 * run and turns script errors into a flag and a callback. The engine gets the script with its
 * include files appended, a text that is kept until the script is replaced or reset. Event
 * wrappers are hooked after the engine opens and unhooked before it closes.
 */
#include "Core/Scripting/Host/ScriptControl.h"

#include "Core/Interfaces/Scripting.h"
#include "Core/Scripting/Host/EventWrappers.h"
#include "Core/Scripting/Host/UseUnitParser.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/TextFile.h"

#include <ranges>

namespace Quillax {

// Defined here because the header only declares TEventWrapper, and destroying the vector of
// wrappers needs the complete type.
TQuillaxActiveScriptingEngine::TQuillaxActiveScriptingEngine() = default;

TQuillaxActiveScriptingEngine::~TQuillaxActiveScriptingEngine()
{
    // Done explicitly because the wrappers must let go in reverse order, which the vector's own
    // destruction does not promise.
    UnHookEvents();
}

void TQuillaxActiveScriptingEngine::SetScriptText(const QString& text)
{
    if (text == FScript)
        return;
    FScript = text;
    FParsedText.reset();
    FUnits.clear();
    if (FActive) {
        SetActive(false);
        SetActive(true);
    }
}

const QString& TQuillaxActiveScriptingEngine::InternalGetScriptText()
{
    if (FParsedText)
        return *FParsedText;
    // Drops what an earlier attempt left when it failed at a missing file; that attempt stored no
    // parsed text, so the work is done again.
    FUnits.clear();
    const TUseUnitParser parser(Language);
    // Only the script itself is searched, so include lines inside an included file are not
    // followed.
    const QStringList names = parser.GetUsedUnits(FScript);
    if (names.isEmpty())
        return FParsedText.emplace(FScript);

    TStringList lines = TStringList::FromText(FScript);
    for (const QString& name : names) {
        if (!FileExists(name))
            throw Exception("Unabled to load file : " + name);
        lines.AddStrings({QString(), QString(), parser.GetUseUnitString() + name, QString()});
        FUnits.push_back({name, lines.Count()});
        lines.AddStrings(SplitLines(ReadAllText(name)));
    }
    return FParsedText.emplace(lines.Text());
}

void TQuillaxActiveScriptingEngine::AddObjectToScript(const TRef<TObject>& object, const QString& name)
{
    AddItem(name, CoreScriptingService()->GetDispatchWrapper(object).ToDispatch(), false);
}

void TQuillaxActiveScriptingEngine::SetActive(bool active)
{
    if (active)
        WhileOpen([](IActiveScript&) {});
    else
        DoClose();
}

void TQuillaxActiveScriptingEngine::DoOpen()
{
    // Set before the text runs, so that top-level code which comes back to this object finds the
    // engine open and does not open it again.
    FActive = true;
    try {
        FSite.Open(Language, InternalGetScriptText(), BreakPoints);
        HookEvents();
    } catch (...) {
        DoClose();
        throw;
    }
}

void TQuillaxActiveScriptingEngine::DoClose()
{
    FActive = false;
    UnHookEvents();
    FSite.Close();
}

void TQuillaxActiveScriptingEngine::Reset()
{
    DoClose();
    FSite.Reset();
    FScript.clear();
    FParsedText.reset();
    FUnits.clear();
}

void TQuillaxActiveScriptingEngine::AsOneRun(const std::function<void()>& body)
{
    // Runs after the site's Run has lowered its depth. IsRunning is therefore false only when the
    // outermost run has ended, and an interrupted nested call leaves the closing to that one.
    const TFinally closeIfInterrupted([this] {
        if (FSite.WasInterrupted() && !FSite.IsRunning())
            DoClose();
    });
    FSite.Run(body);
}

void TQuillaxActiveScriptingEngine::WhileOpen(const std::function<void(IActiveScript&)>& body)
{
    FRunFailed = false;
    try {
        AsOneRun([&] {
            // Opening is inside the run, so that top-level code can be interrupted as well.
            if (!FActive)
                DoOpen();
            body(FSite.Engine());
        });
    } catch (const EScriptError& error) {
        FRunFailed = true;
        if (OnError)
            OnError(error);
    }
}

TVariant TQuillaxActiveScriptingEngine::Evaluate(const QString& expression)
{
    TVariant result = TVariant::Null();
    WhileOpen([&](IActiveScript& engine) { result = engine.Evaluate(expression); });
    return result;
}

bool TQuillaxActiveScriptingEngine::HasProcedure(const QString& name)
{
    bool isDefined = false;
    WhileOpen([&](IActiveScript& engine) { isDefined = engine.HasProcedure(name); });
    return isDefined;
}

TVariant TQuillaxActiveScriptingEngine::DispatchMethod(const QString& name, std::span<TVariant> arguments)
{
    TVariant result;
    WhileOpen([&](IActiveScript& engine) {
        if (engine.HasProcedure(name))
            result = engine.Call(name, arguments);
    });
    return result;
}

std::optional<EScriptError> TQuillaxActiveScriptingEngine::CheckSyntax(const QString& text)
{
    // The site would close by itself, but this also unhooks the events and keeps FActive in step
    // with the engine.
    DoClose();
    try {
        FSite.CheckSyntax(Language, text);
        return {};
    } catch (const EScriptError& error) {
        return error;
    }
}

void TQuillaxActiveScriptingEngine::CreateEvent(const TRef<TComponent>& component, const QString& eventName,
                                                bool callExisting, const QString& procedure)
{
    FEvents.push_back(std::make_unique<TEventWrapper>(*this, component, eventName, callExisting, procedure));
    if (FActive)
        FEvents.back()->Hook();
}

void TQuillaxActiveScriptingEngine::HookEvents()
{
    for (const auto& event : FEvents)
        event->Hook();
}

// Backwards, since a wrapper may have saved the handler of an earlier one.
void TQuillaxActiveScriptingEngine::UnHookEvents()
{
    for (const auto& event : FEvents | std::views::reverse)
        event->UnHook();
}

} // namespace Quillax
