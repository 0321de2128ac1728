#pragma once

// Between a managed engine and the host of its language. The objects are late-bound, so that a host in any runtime can
// call them.

#include "Core/Scripting/Dispatch/DispatchBase.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Platform/Threads/Event.h"

namespace Quillax {

/// Values by name, whatever its case.
class TScriptParamCollection : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TScriptParamCollection, TObject);

public:
    const std::vector<TNamedValues::TEntry>& Entries() const { return FValues.Entries(); }
    /// Replaces a value of that name.
    void Add(const QString& name, const TVariant& value) { FValues.Set(name, ToScriptValue(value)); }
    /// Empty when there is none.
    TVariant GetValue(const QString& name) const;

private:
    TNamedValues FValues;
};

/// Where one run of a script reports, and learns that it is to stop. Safe on any thread.
class TScriptCallBackWrapper : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TScriptCallBackWrapper, TObject);

public:
    TScriptCallBackWrapper(const TRef<TJQAction>& action, TRef<const TEvent> terminate)
        : FAction(action), FTerminate(std::move(terminate))
    {}

    const TEvent& TerminateEvent() const { return *FTerminate; }
    /// Logs an error, which fails the script.
    void WriteErrorLine(const QString& text);
    bool ErrorOccured() const { return FErrorOccured; }

private:
    const TWeak<TJQAction> FAction;
    const TRef<const TEvent> FTerminate;
    std::atomic<bool> FErrorOccured = false;
};

/// Runs one script.
class IZQScriptEngine : public virtual IInterface {
public:
    /// The script sees each constant and parameter by its name, and `params` gets what it leaves in them, even when
    /// it fails. Its own errors go to the callback; a failure of the host raises.
    virtual bool Execute(const QString& script, const TNamedValues& constants, TScriptParamCollection& params,
                         TScriptCallBackWrapper& callback) = 0;
    /// A further folder in which the script's libraries are sought.
    virtual void SetLibraryPath(const QString& path) = 0;
};

/// "OVVariables" and "JQVariables" of these languages.
class TJQVariablesPSDispatch : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TJQVariablesPSDispatch, TObject);

public:
    explicit TJQVariablesPSDispatch(TRef<IVariableNameSpace> variables) : FVariableNameSpace(std::move(variables)) {}

private:
    IVariableNameSpace& Variables() const;
    QString GetVariableList() const;

    const TRef<IVariableNameSpace> FVariableNameSpace;
};

} // namespace Quillax
