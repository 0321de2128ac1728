#pragma once

// What the rest of the system asks of scripting. The members that a script sees of an object are those of its class
// description.

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/Base/Object.h"

#include <QStringList>

namespace Quillax {

class IJQUserScriptDef;
class TScriptEngineClass;

/// A failure of a script's run-time that has more to tell than its message, as a .NET exception does.
class EScriptHostException : public Exception {
public:
    EScriptHostException(const QString& message, QString details) : Exception(message), FDetails(std::move(details)) {}
    const QString& Details() const { return FDetails; }

private:
    QString FDetails;
};

/// Where every package tells the scripting layer what scripts may see.
class ICoreScriptingService : public virtual IInterface {
public:
    /// The object as a script value, which keeps it alive. An object that does its own late binding stands for itself.
    virtual TVariant GetDispatchWrapper(const TRef<TObject>& object) = 0;
    /// The object behind such a value; null for any other value.
    virtual TRef<TObject> ObjectFromVar(const TVariant& value) = 0;

    /// Replaces an earlier constant of that name, whatever its case.
    virtual void RegisterConstant(const QString& name, const TVariant& value) = 0;
    /// Each value's name becomes a constant: its ordinal, or for the element type of a set its bit.
    virtual void RegisterEnumConstants(const TEnumInfo& type) = 0;
    virtual void RegisterSetConstants(const TEnumInfo& elementType) = 0;
    /// The methods of the class become global functions, called on an object that the scripting layer creates.
    virtual void RegisterGlobalWrapper(const TClassInfo& type) = 0;
    /// The first object registered under a name stays.
    virtual void RegisterGlobalObject(const QString& name, const TVariant& object) = 0;
};

TRef<ICoreScriptingService> CoreScriptingService();

/// The engine of one script language. It belongs to one action between two calls of `SetAction`.
class IJQActionScriptEngine : public virtual IInterface {
public:
    virtual QString GetLanguage() const = 0;
    virtual TRef<TJQAction> GetAction() const = 0;
    virtual void SetAction(const TRef<TJQAction>& action) = 0;
    virtual void SetDisableDebugger(bool disable) = 0;
    /// Keeps the action's variables out of the script's global names.
    virtual void SetDisableVariables(bool disable) = 0;
    /// Publishes an object to scripts; the members of a `global` one need no qualifier.
    virtual void AddItem(const QString& name, const TVariant& object, bool global) = 0;

    /// The value of a condition. Both raise when it does not compile or run.
    virtual bool Evaluate(const QString& condition) = 0;
    virtual bool EvaluateScript(const QString& name, const QString& expression, const QString& language) = 0;
    /// Runs a script event of the current action, and writes its `ptVar` parameters back.
    virtual bool ExecuteScript(const QString& scriptName, TVariant& result, const QString& projectGlobalScript,
                               QString& errorText) = 0;
    /// Runs a script of a user-defined action.
    virtual bool ExecuteScript(IJQUserScriptDef& script, TVariant& result, bool raiseErrors,
                               const QString& actionCommonScript, const QString& packageCommonScript) = 0;
    virtual bool CheckScriptSyntax(const QString& text, int& errorLine, int& errorChar, QString& errorMessage) = 0;

    /// These two may be called from any thread.
    virtual bool IsRunning() const = 0;
    virtual void InterruptScript() = 0;
};

/// Hands out engines by language, whatever its case, and pools those given back.
class IJQScriptEngineProvider : public virtual IInterface {
public:
    /// Raises when the language has no engine.
    virtual TRef<IJQActionScriptEngine> GetEngine(const QString& language, bool noCache = false) = 0;
    virtual void ReleaseEngine(const TRef<IJQActionScriptEngine>& engine, bool canCache = true) = 0;
    /// The engine that is handed out and has that action; null when there is none.
    virtual TRef<IJQActionScriptEngine> FindEngineForAction(const TJQAction& action) const = 0;
    /// Interrupts the running engines of that action, under the lock that keeps them from going to another one
    /// meanwhile. False when none was running.
    virtual bool InterruptScriptOf(const TJQAction& action) = 0;

    /// The first class registered for a language stays.
    virtual void RegisterEngineClass(const TScriptEngineClass& engineClass) = 0;
    virtual const TScriptEngineClass* GetEngineClass(const QString& language) const = 0;
    virtual QStringList GetLanguages() const = 0;
};

class TCoreScripting {
public:
    static TRef<IJQScriptEngineProvider> Provider();
};

/// An engine that belongs to an action for the length of a scope.
class TScriptEngineLease {
public:
    TScriptEngineLease(const TRef<TJQAction>& action, const QString& language, bool enableDebugger = false);
    TScriptEngineLease(const TScriptEngineLease&) = delete;
    TScriptEngineLease& operator=(const TScriptEngineLease&) = delete;
    ~TScriptEngineLease();

    IJQActionScriptEngine* operator->() const { return FEngine.get(); }
    const TRef<IJQActionScriptEngine>& Engine() const { return FEngine; }

private:
    void Release() noexcept;

    TRef<IJQScriptEngineProvider> FProvider;
    TRef<IJQActionScriptEngine> FEngine;
};

} // namespace Quillax
