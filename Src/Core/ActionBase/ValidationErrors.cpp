#include "Core/ActionBase/ValidationErrors.h"

#include "Core/ActionBase/Action.h"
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

void TJQActionValidationError::Describe(const TJQAction& action)
{
    FActionID = action.GetObjectID();
    FImageIndex = action.GetImageIndex();
    FActionDesc = action.GetDescription();
}

void TJQActionValidationError::Clear()
{
    FErrors.clear();
    FErrorOptions.clear();
}

void TJQActionValidationError::Reset(QString actionListName, QString actionListID)
{
    FActionID.clear();
    FActionListName = std::move(actionListName);
    FActionListID = std::move(actionListID);
    FActionDesc.clear();
    FImageIndex = -1;
    Clear();
}

void TJQActionValidateErrorList::SetActionList(const QString& actionListID, const QString& actionListName)
{
    FActionListID = actionListID;
    FActionListName = actionListName;
}

TRef<TJQActionValidationError> TJQActionValidateErrorList::AddActionValidationError(const TJQAction& action)
{
    const auto entry = Prepare();
    Keep(entry, action);
    return entry;
}

TRef<TJQActionValidationError> TJQActionValidateErrorList::Prepare()
{
    if (FSpare && FSpare.use_count() == 1)
        FSpare->Reset(FActionListName, FActionListID);
    else
        FSpare = Create<TJQActionValidationError>(QString(), -1, FActionListName, FActionListID, QString());
    return FSpare;
}

void TJQActionValidateErrorList::Keep(const TRef<TJQActionValidationError>& entry, const TJQAction& action)
{
    entry->Describe(action);
    FErrors.push_back(entry);
}

TRef<TJQActionValidationError> TJQActionValidateErrorList::GetValidationErrors(int index) const
{
    return index >= 0 && index < GetErrorCount() ? FErrors[index] : nullptr;
}

} // namespace Quillax
