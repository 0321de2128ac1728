#pragma once

// What an action may offer beyond `TJQAction`. Ask for one with `Supports<I>(action)`.

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Object.h"

#include <QStringList>

#include <functional>

namespace Quillax {

using IPropertyStore = class TPropertyStore;

/// An action with run state that must not outlive a run, nor a pass of an enclosing loop.
class IJQActionNeedsRuntimeReset : public virtual IInterface {
public:
    virtual void Reset() = 0;
};

/// An action that an Else may follow.
class IDecisionAction : public virtual IInterface {
public:
    /// The outcome of the last execution's test.
    virtual bool TestResult() const = 0;
};

class IJQIteratorAction : public virtual IInterface {
public:
    /// Ends the loop after the children of the current pass.
    virtual void ExitLoop() = 0;
    /// False for an object whose class can loop but which does not itself.
    virtual bool IsLoopAction() const { return true; }
};

class IJQSwitchAction : public virtual IInterface {
public:
    virtual bool TestValue(const QString& value, bool useRegex) = 0;
    virtual bool CaseFound() const = 0;
};

/// An action with a time-out, in minutes.
class IJQTimeoutAction : public virtual IInterface {
public:
    virtual bool GetEnableTimeout() const = 0;
    virtual void SetEnableTimeout(bool enable) = 0;
    virtual unsigned GetTimeoutLength() const = 0;
    virtual void SetTimeoutLength(unsigned minutes) = 0;
    virtual bool GetCanTimeout() const = 0;
};

using TSearchTestStringFunc = std::function<bool(const QString& text)>;
using TSearchRegisterResultProc = std::function<void(const QString& propertyPath, const QString& text)>;

/// Search and replace in the texts of an action that are not plain properties.
class IActionSearchInternals : public virtual IInterface {
public:
    virtual void DoInternalSearch(const TSearchTestStringFunc& test, const TSearchRegisterResultProc& found) const = 0;
    virtual void DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                                   bool ignoreCase) = 0;
};

/// An action that keeps variable names in something other than a `TVariableName` property.
class IActionRenameVariableReferences : public virtual IInterface {
public:
    /// `renames` holds lines of the form "old=new".
    virtual void RenameVariableReference(const QStringList& renames) = 0;

protected:
    /// The new name that `renames` gives for `name`, whatever its case; else `name`.
    static QString Renamed(const QString& name, const QStringList& renames);
};

class IJQCustomUnusedVariableSearch : public virtual IInterface {
public:
    /// Removes the names that the action uses.
    virtual void SearchForUnusedVariables(QStringList& candidates) const = 0;
};

/// Where the code behind a user-defined action reports its problems while the action is validated.
class IJQActionValidation : public virtual IInterface {
public:
    virtual void AddValidationErrorMessage(const QString& name, const QString& message) = 0;
    virtual void AddOptionsValidationError(const QString& message, const IInterface* options) = 0;
};

/// An action whose script events go on with those of its definition. The events themselves are `TJQAction`'s.
class IJQCustomActionEvents : public virtual IInterface {
public:
    /// How many events come before the definition's.
    virtual int GetBaseEventCount() const = 0;
};

class IJQCustomUserAction : public virtual IInterface {
public:
    virtual void ReloadFromActionDef() = 0;
};

class IJQDotNetBackedAction : public virtual IInterface {
public:
    virtual QString GetAssemblyName() const = 0;
    virtual QString GetTypeName() const = 0;
    virtual TVariant GetActionObject() = 0;
};

class IHasPropertyStore : public virtual IInterface {
public:
    virtual TRef<IPropertyStore> GetPropertyStore() const = 0;
};

} // namespace Quillax
