/*
 * Owns the language engine and takes it through opening, running, interruption and closing.
 * Opening picks the engine, hands it the host's items and the registered names, attaches a debug
 * document where there is a manager, and executes the text. Runs are counted under a mutex, which
 * lets another thread interrupt the engine while script runs. The interrupted event stays set
 * after the run, and the next outermost run clears it.
 */
#include "Core/Scripting/Host/ScriptSite.h"

#include "Core/Interfaces/ScriptInterruption.h"
#include "Core/Scripting/Dispatch/DispatchBase.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Scripting/Host/Debugging.h"
#include "Core/Scripting/JavaScript/JavaScript.h"
#include "Core/Scripting/VBScript/VBScript.h"
#include "Platform/Base/Finally.h"
#include "Platform/System/Backend.h"

namespace Quillax {
namespace {

/// Shows the registered constants, or the registered classes, as read-only members.
class TNamedValuesWrapper : public TJQInterfacedDispatchWrapper {
public:
    explicit TNamedValuesWrapper(TRef<const TNamedValues> values) : FValues(std::move(values)) {}

protected:
    int FindDynamicMember(const QString& name) override { return FValues->IndexOf(name); }
    TVariant GetDynamicMember(int index) override { return FValues->Entries().at(index).second; }

private:
    const TRef<const TNamedValues> FValues;
};

TRef<IActiveScript> CreateEngine(const QString& language)
{
    if (SameText(language, VBScriptLanguage))
        return CreateVBScript();
    if (SameText(language, JavaScriptLanguage))
        return LoadBackend<IJavaScriptBackend>(JavaScriptLanguage).CreateEngine();
    throw EOleException(CO_E_CLASSSTRING);
}

} // namespace

TQuillaxActiveScriptSite::~TQuillaxActiveScriptSite()
{
    const TFinally close([this] { Close(); });
}

void TQuillaxActiveScriptSite::AddItem(const QString& name, const TRef<IDispatch>& item, bool global)
{
    // Keeps a name in the list at most once; the new item replaces the old one.
    RemoveItem(name);
    FItems.push_back({name, item, global});
    if (FIsOpen)
        FEngine->AddNamedItem(name, item, global);
}

void TQuillaxActiveScriptSite::RemoveItem(const QString& name)
{
    std::erase_if(FItems, [&](const TQuillaxItemInfo& item) { return item.Name == name; });
}

bool TQuillaxActiveScriptSite::HasItem(const QString& name) const
{
    return std::ranges::find(FItems, name, &TQuillaxItemInfo::Name) != FItems.end();
}

void TQuillaxActiveScriptSite::SetDisableDebugger(bool disable)
{
    FDisableDebugger = disable;
    ChooseApplicationDebugger(!disable);
}

void TQuillaxActiveScriptSite::UseLanguage(const QString& language)
{
    if (FEngine && SameText(language, FLanguage))
        return;
    // Created before anything changes, so an unknown language raises and leaves the current engine
    // and its language as they were.
    TRef<IActiveScript> engine = CreateEngine(language);
    FLanguage = language;
    const std::lock_guard lock(FMutex);
    // Swapped under the lock because InterruptScript may be using the engine from another thread.
    // The old engine goes into the local reference, which is released only after the lock.
    FEngine.swap(engine);
}

void TQuillaxActiveScriptSite::Open(const QString& language, const QString& text, const std::vector<int>& breakPoints)
{
    Close();
    UseLanguage(language);
    // Set before the steps that can raise, so that a Close after a failure still reaches the
    // engine.
    FIsOpen = true;
    // An interruption may have come before there was an engine to hear it.
    if (WasInterrupted())
        throw EScriptInterrupted();
    AddNamedItemsToScript();
    // Comes before Execute, so that the break points also hold for the top-level code.
    if (!FDisableDebugger)
        AttachDebugDocument(text, breakPoints);
    if (!text.isEmpty())
        FEngine->Execute(text);
}

void TQuillaxActiveScriptSite::AddNamedItemsToScript()
{
    for (const TQuillaxItemInfo& item : FItems)
        FEngine->AddNamedItem(item.Name, item.Dispatch, item.Global);

    const auto data = TCoreScriptingService::Instance()->Data();
    const auto wrap = [&](const TNamedValues& values) {
        // The reference points at one list but shares ownership of the whole data, which stays
        // alive as long as an engine holds the wrapper.
        return Create<TNamedValuesWrapper>(TRef<const TNamedValues>(data, &values));
    };
    const auto constants = wrap(data->Constants);
    // The same constants are added twice: here as bare names, and below as members of OVConstants.
    FEngine->AddNamedItem(u"@@@"_s, constants, true);
    FEngine->AddNamedItem(u"OVConstants"_s, constants, false);
    if (UserVariables)
        FEngine->AddNamedItem(u"@@@@"_s, UserVariables, true);
    FEngine->AddNamedItem(u"@@@@@"_s, wrap(data->Classes), true);

    // An item of the host takes the place of a registered wrapper or object whose name is exactly
    // the same.
    for (const auto& [name, functions] : data->GlobalWrappers)
        if (!HasItem(name))
            FEngine->AddNamedItem(name, functions, true);
    for (const auto& [name, object] : data->GlobalObjects)
        if (!HasItem(name))
            FEngine->AddNamedItem(name, object, false);
}

void TQuillaxActiveScriptSite::AttachDebugDocument(const QString& text, const std::vector<int>& breakPoints)
{
    if (const auto manager = GetPDM())
        FDebugDocument = manager->CreateDocument(*GetDebugApplication(), *FEngine, u"Quillax"_s, text);
    if (FDebugDocument)
        for (const int line : breakPoints)
            FDebugDocument->SetBreakPoint(line);
}

void TQuillaxActiveScriptSite::Close()
{
    // The flag falls first, so a repeated Close does nothing.
    if (!std::exchange(FIsOpen, false))
        return;
    if (const auto document = std::exchange(FDebugDocument, nullptr))
        document->Detach();
    FEngine->Close();
}

void TQuillaxActiveScriptSite::CheckSyntax(const QString& language, const QString& text)
{
    Close();
    UseLanguage(language);
    // The site is not marked as open during a check, so its own Close would skip the engine; the
    // engine is closed directly, also when the check raises.
    const TFinally close([this] { FEngine->Close(); });
    FEngine->CheckSyntax(text);
}

void TQuillaxActiveScriptSite::Run(const std::function<void()>& body)
{
    {
        const std::lock_guard lock(FMutex);
        // Only the outermost run clears an old interruption. A nested one, at depth 1 or more,
        // must leave it for the run around it.
        if (FRunDepth == 0 && FInterrupted.IsSet()) {
            FInterrupted.Reset();
            // A closed engine may still remember an interruption that came too late for the run it was meant for.
            if (!FIsOpen)
                FEngine = nullptr;
        }
        // Raised under the same lock as the reset: an interruption comes either before, at depth
        // 0, and is ignored, or after, and counts for this run.
        ++FRunDepth;
    }
    // Lowers the depth even when the body raises. The event is left set, so that the caller can
    // still ask WasInterrupted and close the engine.
    const TFinally leave([this] {
        const std::lock_guard lock(FMutex);
        --FRunDepth;
    });
    const TScriptInterruption interruption(FInterrupted);
    body();
}

bool TQuillaxActiveScriptSite::IsRunning() const
{
    const std::lock_guard lock(FMutex);
    return FRunDepth > 0;
}

void TQuillaxActiveScriptSite::InterruptScript()
{
    const std::lock_guard lock(FMutex);
    // With nothing running the request is dropped, so it cannot stop a run that starts later.
    if (FRunDepth == 0)
        return;
    // The engine first: a script that wakes from its sleep must not get to its next statement.
    if (FEngine)
        FEngine->Interrupt();
    FInterrupted.Set();
}

} // namespace Quillax
