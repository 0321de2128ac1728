#pragma once

// What the code of a user-defined action implements: a plug-in's class directly, scripts and .NET through adapters.
// Any call may raise, which fails the step that made it.

#include "Core/Scripting/Contexts/ActionContexts.h"

namespace Quillax {

using ICommandLineBuilder = class TCommandLine;
using IStringsObject = class TStringsImpl;

/// A standard action, or a decision, whose `Execute` answers whether the children run.
class ICustomAction : public virtual IInterface {
public:
    virtual bool Validate(ICustomActionValidateContext& context) = 0;
    virtual bool Execute(ICustomActionExecuteContext& context) = 0;
    virtual bool GetCanTerminate() { return false; }
    /// Comes on another thread, while `Execute` runs.
    virtual void Terminate(ICustomActionExecuteContext& /*context*/) {}
};

/// How a program is started.
struct TProgramFlags {
    bool RedirectStdOut = true;
    bool RedirectStdErr = false;
    /// The output comes a line at a time while the program runs, and not as one text after it.
    bool LiveCapture = false;
    bool HideWindow = true;
    bool WaitForCompletion = true;
};

/// An action that runs a program. The calls come in this order, and false ends the action as failed.
class ICustomExecuteAction : public virtual IInterface {
public:
    virtual bool Validate(ICustomActionValidateContext& context) = 0;
    /// Variable references in it are expanded.
    virtual QString GetExecutable(ICustomActionExecuteContext& context) = 0;
    /// When empty, the program's folder.
    virtual QString GetStartDir(ICustomActionExecuteContext& context) = 0;
    virtual bool GetCommandLine(ICustomActionExecuteContext& context, ICommandLineBuilder& builder) = 0;
    virtual bool BeforeExecute(ICustomActionExecuteContext& context, ICommandLineBuilder& builder,
                               TProgramFlags& flags) = 0;
    virtual void OnStdOut(ICustomActionExecuteContext& context, const QString& text) = 0;
    virtual void OnStdErr(ICustomActionExecuteContext& context, const QString& text) = 0;
    /// Chooses between the last two, whose answer is the action's.
    virtual bool InterpretResult(ICustomActionExecuteContext& context, int exitCode) = 0;
    virtual bool OnSuccess(ICustomActionExecuteContext& context, int exitCode) = 0;
    virtual bool OnFailure(ICustomActionExecuteContext& context, int exitCode) = 0;
};

/// A loop with a pass for each item.
class ICustomIteratorAction : public virtual IInterface {
public:
    virtual bool Validate(ICustomActionValidateContext& context) = 0;
    virtual bool InitialiseIterator(ICustomActionExecuteContext& context, IStringsObject& items) = 0;
    /// `iteration` counts from 1.
    virtual TVariant GetCurrentValue(ICustomActionExecuteContext& context, IStringsObject& items, int iteration) = 0;
    virtual bool IsVariableCompulsory(ICustomActionExecuteContext& context) = 0;
};

// Of compiled code only .NET gets the calls below.

class ICustomActionDesignTime : public virtual IInterface {
public:
    virtual void Loaded(ICustomActionDesignTimeContext& context) = 0;
    virtual void PropertiesChanged(ICustomActionDesignTimeContext& context) = 0;
};

class ICustomActionDesignTimeCleanup : public virtual IInterface {
public:
    virtual void CleanUp(ICustomActionDesignTimeContext& context) = 0;
};

class ICustomActionRenameVariables : public virtual IInterface {
public:
    /// `names` holds lines of the form "old=new".
    virtual void RenameVariables(ICustomActionDesignTimeContext& context, IStringsObject& names) = 0;
};

/// The code of one action, with null for each interface that it lacks.
struct TUserActionCode {
    TRef<ICustomAction> Standard;
    TRef<ICustomExecuteAction> Program;
    TRef<ICustomIteratorAction> Iterator;

    static TUserActionCode Of(const TRef<IInterface>& object)
    {
        return {Supports<ICustomAction>(object), Supports<ICustomExecuteAction>(object),
                Supports<ICustomIteratorAction>(object)};
    }
};

/// The code lacks the interface of its action's base type.
QUILLAX_EXCEPTION(EMissingActionInterface, Exception);

} // namespace Quillax
