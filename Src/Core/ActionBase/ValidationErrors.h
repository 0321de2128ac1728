#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Object.h"

#include <QStringList>

#include <vector>

namespace Quillax {

/// The problems that validation found in one action.
class TJQActionValidationError : public TObject {
public:
    TJQActionValidationError(QString actionID, int imageIndex, QString actionListName, QString actionListID,
                             QString actionDesc);

    const QString& GetActionID() const { return FActionID; }
    const QString& GetActionDesc() const { return FActionDesc; }
    const QString& GetActionListID() const { return FActionListID; }
    const QString& GetActionListName() const { return FActionListName; }
    int GetImageIndex() const { return FImageIndex; }

    /// `options` is the options object in which the problem can be put right.
    void AddError(const QString& name, const QString& message, const IInterface* options = nullptr);
    /// Adds the problem unless `isValid`, which it returns.
    bool Check(bool isValid, const QString& name, const QString& message);
    /// Adds the problem, and returns false, when `value` is empty.
    bool Require(const QString& value, const QString& name, const QString& message)
    {
        return Check(!value.isEmpty(), name, message);
    }

    bool IsEmpty() const { return FErrors.isEmpty(); }
    /// Takes the action's ID, picture and description, which an entry without problems never needs.
    void Describe(const TJQAction& action);
    /// A line "name=message" for each problem.
    const QStringList& GetErrors() const { return FErrors; }
    /// The name of the options object of that line; empty when it has none.
    QString GetErrorOptions(int index) const { return FErrorOptions.value(index); }
    void Clear();
    /// As new, for another action.
    void Reset(QString actionListName, QString actionListID);

private:
    QString FActionID;
    QString FActionDesc;
    QString FActionListID;
    QString FActionListName;
    int FImageIndex;
    QStringList FErrors;
    QStringList FErrorOptions;
};

/// The outcome of one validation: an entry for each action that has problems.
class TJQActionValidateErrorList : public TObject {
public:
    /// The action list of the entries that are added from now on.
    void SetActionList(const QString& actionListID, const QString& actionListName);
    TRef<TJQActionValidationError> AddActionValidationError(const TJQAction& action);
    /// An entry for an action in the current action list, which `Keep` describes and adds once it has problems.
    TRef<TJQActionValidationError> Prepare();
    void Keep(const TRef<TJQActionValidationError>& entry, const TJQAction& action);
    void Clear() { FErrors.clear(); }

    int GetErrorCount() const { return int(FErrors.size()); }
    /// Null for an index that is out of range.
    TRef<TJQActionValidationError> GetValidationErrors(int index) const;
    const std::vector<TRef<TJQActionValidationError>>& Entries() const { return FErrors; }

private:
    std::vector<TRef<TJQActionValidationError>> FErrors;
    QString FActionListID;
    QString FActionListName;
    /// The last entry prepared, given out again once nobody else holds it: most actions have no problems, and making
    /// and freeing an entry for each took a large project's check half its time.
    TRef<TJQActionValidationError> FSpare;
};

} // namespace Quillax
