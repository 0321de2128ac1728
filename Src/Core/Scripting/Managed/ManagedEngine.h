#pragma once

#include "Core/Scripting/Engines/ScriptEngine.h"
#include "Core/Scripting/Managed/ScriptHost.h"

namespace Quillax {

class TBuildScript;

/// A language whose scripts are plain statements, run by a host that is made for each of them.
class TManagedEngineClass : public TScriptEngineClass {
public:
    TRef<TJQScriptEngine> CreateEngine() const override;
    bool CanBeCached() const override { return false; }
    QString GetCommentToken() const override { return QStringLiteral("#"); }
    QString GetScriptFooter() const override { return {}; }
    QString GetScriptFunctionFooter() const override { return {}; }
    QString GetActionDefScriptFunctionHeader(const QString& procName, const QString& methodPrefix,
                                             const QStringList& params) const override
    {
        return GetActionDefScriptProcHeader(procName, methodPrefix, params);
    }

    /// Raises when the language is not installed.
    virtual TRef<IZQScriptEngine> CreateScriptEngine() const = 0;
    /// What goes before an expression to assign it to "Result".
    virtual QString ResultAssignment() const = 0;
};

/// Hands the host one script with its parameters, and takes their values back.
class TJQManagedScriptEngine : public TJQScriptEngine {
public:
    explicit TJQManagedScriptEngine(const TManagedEngineClass& engineClass);

    void AddItem(const QString& name, const TVariant& object, bool global) override;
    bool Evaluate(const QString& condition) override;
    bool EvaluateScript(const QString& name, const QString& expression, const QString& language) override;
    bool ExecuteScript(const QString& scriptName, TVariant& result, const QString& projectGlobalScript,
                       QString& errorText) override;
    bool ExecuteScript(IJQUserScriptDef& script, TVariant& result, bool raiseErrors, const QString& actionCommonScript,
                       const QString& packageCommonScript) override;
    /// Never looks at the text.
    bool CheckScriptSyntax(const QString& text, int& errorLine, int& errorChar, QString& errorMessage) override;

    bool IsRunning() const override { return FIsRunning; }
    void InterruptScript() override;

private:
    bool ExecuteScript(TBuildScript& script, TVariant& result, const QString& globalScript, QString& errorText);
    TRef<TScriptParamCollection> CreateHostedParameters(const TScriptParams& params) const;
    bool InternalExecute(const QString& text, TScriptParamCollection& params);

    const TManagedEngineClass& FLanguage;
    TRef<IZQScriptEngine> FEngine; ///< Until its script runs.
    std::atomic<bool> FIsRunning = false;
    const TRef<TEvent> FTerminateEvent = std::make_shared<TEvent>();
};

} // namespace Quillax
