#pragma once

#include "Core/Scripting/Engines/ScriptEngine.h"
#include "Core/Scripting/Host/ScriptControl.h"

namespace Quillax {

class TJQVariablesScriptObject;
class TScriptSource;
class TUserVarWrapper;

/// Runs an action's VBScript or JavaScript. Every run opens the language afresh, so that nothing is left of the last.
class TJQActiveScriptEngine : public TJQScriptEngine {
public:
    explicit TJQActiveScriptEngine(const TScriptEngineClass& engineClass);

    void SetAction(const TRef<TJQAction>& action) override;
    void AddItem(const QString& name, const TVariant& object, bool global) override;
    void EngineAllocated() override;
    void EngineReleased() override { FScripter.Reset(); }

    bool Evaluate(const QString& condition) override;
    bool EvaluateScript(const QString& name, const QString& expression, const QString& language) override;
    bool ExecuteScript(const QString& scriptName, TVariant& result, const QString& projectGlobalScript,
                       QString& errorText) override;
    /// Without an action to log to, a failure is raised.
    bool ExecuteScript(IJQUserScriptDef& script, TVariant& result, bool raiseErrors, const QString& actionCommonScript,
                       const QString& packageCommonScript) override;
    /// The line counts from 1 and the character from 0. Without an error the line is -1.
    bool CheckScriptSyntax(const QString& text, int& errorLine, int& errorChar, QString& errorMessage) override;

    bool IsRunning() const override { return FScripter.IsRunning(); }
    void InterruptScript() override { FScripter.InterruptScript(); }

private:
    bool IsJavaScript() const { return IsScriptLanguage(GetLanguage(), JavaScriptLanguage); }
    QString GetScriptText(TBuildScript& script) const;
    QString GetScriptText(IJQUserScriptDef& script) const;
    QString ProcessUseUnitLines(const QString& text) const;

    void RunAfresh(const QString& language, const QString& text, const std::function<void()>& body);
    void CallProcedure(const QString& name, TScriptParams& params, const TScriptSource& source, TVariant& result);
    QStringList FailureLines(const QString& name, const TScriptParams& params, TScriptSource& source,
                             const std::exception& error) const;

    const TRef<TJQVariablesScriptObject> FVariablesDisp;
    const TRef<TUserVarWrapper> FUserVariables;
    TQuillaxActiveScriptingEngine FScripter;
    /// Whether variables are bare names.
    bool FGlobalVars = true;
    /// What the script of the current run reported.
    std::optional<EScriptError> FError;
};

} // namespace Quillax
