/*
 * Declares the pool that lends script engines to actions, along with the register of languages
 * they are made from. Engines move between a free and a busy list, and one lock guards both lists
 * and the register.
 */
#pragma once

#include "Core/Scripting/Engines/ScriptEngine.h"

#include <vector>

namespace Quillax {

/// Engines are made, reset and destroyed outside its lock: that may be slow, and may run script.
class TJQScriptEngineProvider : public TObject, public IJQScriptEngineProvider {
public:
    TRef<IJQActionScriptEngine> GetEngine(const QString& language, bool noCache) override;
    void ReleaseEngine(const TRef<IJQActionScriptEngine>& engine, bool canCache) override;
    TRef<IJQActionScriptEngine> FindEngineForAction(const TJQAction& action) const override;
    bool InterruptScriptOf(const TJQAction& action) override;

    void RegisterEngineClass(const TScriptEngineClass& engineClass) override;
    const TScriptEngineClass* GetEngineClass(const QString& language) const override;
    QStringList GetLanguages() const override;

    void ClearPool();

private:
    using TEngines = std::vector<TRef<TJQScriptEngine>>;

    // Gives null if no engine of that class is free.
    TRef<TJQScriptEngine> TakePooled(const TScriptEngineClass& engineClass);
    // The caller must hold FLock, which is not recursive.
    const TScriptEngineClass* FindClass(const QString& language) const;

    // Mutable, because the const searches lock it too.
    mutable std::mutex FLock;
    TEngines FFreeEngines;
    TEngines FBusyEngines;
    std::vector<const TScriptEngineClass*> FScriptEngineClasses;
};

} // namespace Quillax
