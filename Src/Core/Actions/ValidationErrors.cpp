#include "Core/Actions/ValidationErrors.h"

#include "Core/Actions/Action.h"
#include "Core/Options/OptionsObject.h"

namespace Quillax {

TJQActionValidationError::TJQActionValidationError(QString actionID, int imageIndex, QString actionListName,
                                                   QString actionListID, QString actionDesc)
    : FActionID(std::move(actionID)), FActionDesc(std::move(actionDesc)), FActionListID(std::move(actionListID)),
      FActionListName(std::move(actionListName)), FImageIndex(imageIndex)
{}

void TJQActionValidationError::AddError(const QString& name, const QString& message, const IInterface* options)
{
    const auto* optionsObject = Supports<const TJQOptionsObject>(options);
    FErrors.append(name + '=' + message);
    FErrorOptions.append(optionsObject ? optionsObject->GetOptionsName() : QString());
}

bool TJQActionValidationError::Check(bool isValid, const QString& name, const QString& message)
{
    if (!isValid)
        AddError(name, message);
    return isValid;
}

void TJQActionValidationError::Clear()
{
    FErrors.clear();
    FErrorOptions.clear();
}

void TJQActionValidateErrorList::SetActionList(const QString& actionListID, const QString& actionListName)
{
    FActionListID = actionListID;
    FActionListName = actionListName;
}

TRef<TJQActionValidationError> TJQActionValidateErrorList::AddActionValidationError(const TJQAction& action)
{
    return FErrors.emplace_back(Create<TJQActionValidationError>(
        action.GetObjectID(), action.GetImageIndex(), FActionListName, FActionListID, action.GetDescription()));
}

void TJQActionValidateErrorList::Remove(const TRef<TJQActionValidationError>& entry)
{
    // Validation removes the entry that it added last.
    const auto found = std::find(FErrors.rbegin(), FErrors.rend(), entry);
    if (found != FErrors.rend())
        FErrors.erase(std::next(found).base());
}

TRef<TJQActionValidationError> TJQActionValidateErrorList::GetValidationErrors(int index) const
{
    return index >= 0 && index < GetErrorCount() ? FErrors[index] : nullptr;
}

} // namespace Quillax
