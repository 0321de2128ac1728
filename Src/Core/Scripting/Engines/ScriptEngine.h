#pragma once

#include "Core/Interfaces/Scripting.h"

#include <mutex>

namespace Quillax {

class TJQScriptEngine;
class TScriptParams;

/// Language names ignore case.
bool IsScriptLanguage(const QString& a, const QString& b);
/// Joins the names of lines that are "name" or "name=value".
QString GenerateParameterString(const QStringList& params, const QString& separator);

/// A language: how to make its engines, and the texts that enclose its scripts. The provider keeps a pointer to it.
class TScriptEngineClass {
public:
    virtual ~TScriptEngineClass() = default;

    virtual TRef<TJQScriptEngine> CreateEngine() const = 0;
    virtual QString EngineLanguage() const = 0;
    /// Whether a released engine may serve another action.
    virtual bool CanBeCached() const = 0;
    virtual QString GetCommentToken() const = 0;

    /// Around a script event. A language without by-reference parameters may disguise their names.
    virtual QString GetScriptHeader(const QString& procName, const TScriptParams& params,
                                    bool disguiseVarParams) const = 0;
    virtual QString GetScriptFooter() const = 0;
    virtual QString GetScriptFunctionFooter() const = 0;
    /// The first line of a script of an action definition.
    virtual QString GetActionDefScriptProcHeader(const QString& procName, const QString& methodPrefix,
                                                 const QStringList& params) const = 0;
    virtual QString GetActionDefScriptFunctionHeader(const QString& procName, const QString& methodPrefix,
                                                     const QStringList& params) const = 0;
};

/// The base of every engine.
class TJQScriptEngine : public TObject, public IJQActionScriptEngine {
public:
    explicit TJQScriptEngine(const TScriptEngineClass& engineClass) : FClass(engineClass) {}

    const TScriptEngineClass& EngineClass() const { return FClass; }
    QString GetLanguage() const override { return FClass.EngineLanguage(); }
    bool GetCanCache() const { return FClass.CanBeCached(); }

    /// Any thread may ask.
    TRef<TJQAction> GetAction() const override;
    void SetAction(const TRef<TJQAction>& action) override;
    bool GetDisableDebugger() const { return FDisableDebugger; }
    void SetDisableDebugger(bool disable) override { FDisableDebugger = disable; }
    bool GetDisableVariables() const { return FDisableVariables; }
    void SetDisableVariables(bool disable) override { FDisableVariables = disable; }

    /// A mark for the engine's holder. It keeps nobody out.
    void Lock() { FLocked = true; }
    void UnLock() { FLocked = false; }
    bool GetLocked() const { return FLocked; }

    /// The provider has handed the engine out, or has taken it back.
    virtual void EngineAllocated() {}
    virtual void EngineReleased() {}

    /// To the action's log. Without an action the text is dropped.
    void LogDebug(const QString& text) const;
    void LogInfo(const QString& text) const;
    void LogSuccess(const QString& text) const;
    void LogWarning(const QString& text) const;
    void LogError(const QString& text) const;

private:
    const TScriptEngineClass& FClass;
    mutable std::mutex FActionMutex;
    TRef<TJQAction> FAction;
    bool FDisableDebugger = false;
    bool FDisableVariables = false;
    std::atomic<bool> FLocked = false;
};

/// The texts of a language by its name, for editors. They are empty for a language that has no engine.
class TJQScriptEngineHelper : public TObject {
public:
    QString GetScriptHeaderFor(const QString& language, const QString& procName, const TScriptParams& params,
                               bool disguiseVarParams) const;
    QString GetScriptFooterFor(const QString& language) const;
};

using IJQScriptEngineHelper = TJQScriptEngineHelper;

} // namespace Quillax
