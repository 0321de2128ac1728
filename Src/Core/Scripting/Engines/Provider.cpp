/*
 * Hands out script engines by language, takes them back and keeps some for reuse. GetEngine takes
 * a free engine or has one made, prepares it and lists it as busy; ReleaseEngine takes it off that
 * list, resets it and may put it among the free ones. While it is prepared or reset an engine is
 * in neither list, so that work needs no lock. Searches by action look at the busy engines only.
 */
#include "Core/Scripting/Engines/Provider.h"

namespace Quillax {
namespace {

// Counts the free engines of all languages together. With four VBScript engines free, a released
// JavaScript engine is not kept.
constexpr std::size_t MaxPooledEngines = 4;

} // namespace

TRef<IJQActionScriptEngine> TJQScriptEngineProvider::GetEngine(const QString& language, bool noCache)
{
    const TScriptEngineClass* engineClass = GetEngineClass(language);
    if (!engineClass)
        throw Exception("No script engine registered for language : " + language);
    TRef<TJQScriptEngine> engine = noCache ? nullptr : TakePooled(*engineClass);
    if (!engine)
        engine = engineClass->CreateEngine();
    if (!engine)
        throw Exception("No script engine available for language : " + language);

    // Comes before the engine is listed, so that a search by action does not meet a half-prepared
    // one.
    engine->EngineAllocated();
    const std::lock_guard lock(FLock);
    return FBusyEngines.emplace_back(engine);
}

TRef<TJQScriptEngine> TJQScriptEngineProvider::TakePooled(const TScriptEngineClass& engineClass)
{
    const std::lock_guard lock(FLock);
    // Compares the addresses of the class objects, not the language names.
    const auto found =
        std::ranges::find_if(FFreeEngines, [&](const auto& engine) { return &engine->EngineClass() == &engineClass; });
    if (found == FFreeEngines.end())
        return nullptr;
    TRef<TJQScriptEngine> engine = std::move(*found);
    FFreeEngines.erase(found);
    return engine;
}

void TJQScriptEngineProvider::ReleaseEngine(const TRef<IJQActionScriptEngine>& released, bool canCache)
{
    const auto engine = Supports<TJQScriptEngine>(released);
    {
        // An engine that is released twice must not be pooled twice.
        const std::lock_guard lock(FLock);
        if (std::erase(FBusyEngines, engine) == 0)
            return;
    }
    // The engine is off the busy list but not yet free, so no other thread can be given it during
    // the reset.
    engine->SetAction(nullptr);
    engine->SetDisableDebugger(false);
    engine->SetDisableVariables(false);
    engine->EngineReleased();

    const std::lock_guard lock(FLock);
    // An engine that is not kept may die with the local reference, which was declared before the
    // lock and so outlives it.
    if (canCache && engine->GetCanCache() && FFreeEngines.size() < MaxPooledEngines)
        FFreeEngines.push_back(engine);
}

TRef<IJQActionScriptEngine> TJQScriptEngineProvider::FindEngineForAction(const TJQAction& action) const
{
    const std::lock_guard lock(FLock);
    for (const auto& engine : FBusyEngines)
        if (engine->GetAction().get() == &action)
            return engine;
    return nullptr;
}

bool TJQScriptEngineProvider::InterruptScriptOf(const TJQAction& action)
{
    const std::lock_guard lock(FLock);
    bool interrupted = false;
    for (const auto& engine : FBusyEngines) {
        if (engine->GetAction().get() == &action && engine->IsRunning()) {
            engine->InterruptScript();
            // The search goes on, since several busy engines may serve the same action.
            interrupted = true;
        }
    }
    return interrupted;
}

void TJQScriptEngineProvider::RegisterEngineClass(const TScriptEngineClass& engineClass)
{
    const std::lock_guard lock(FLock);
    // The first class registered for a language stays; a later one is ignored. FindClass is used
    // because GetEngineClass would take the lock a second time.
    if (!FindClass(engineClass.EngineLanguage()))
        FScriptEngineClasses.push_back(&engineClass);
}

const TScriptEngineClass* TJQScriptEngineProvider::GetEngineClass(const QString& language) const
{
    const std::lock_guard lock(FLock);
    return FindClass(language);
}

const TScriptEngineClass* TJQScriptEngineProvider::FindClass(const QString& language) const
{
    for (const TScriptEngineClass* engineClass : FScriptEngineClasses)
        if (IsScriptLanguage(engineClass->EngineLanguage(), language))
            return engineClass;
    return nullptr;
}

QStringList TJQScriptEngineProvider::GetLanguages() const
{
    const std::lock_guard lock(FLock);
    QStringList languages;
    for (const TScriptEngineClass* engineClass : FScriptEngineClasses)
        languages.append(engineClass->EngineLanguage());
    return languages;
}

void TJQScriptEngineProvider::ClearPool()
{
    // Declared before the lock and so destroyed after it is released: the engines die outside the
    // lock.
    TEngines dropped;
    const std::lock_guard lock(FLock);
    dropped.swap(FFreeEngines);
}

} // namespace Quillax
