// The project's way to its two side files.

#include "Core/Project/ProjectBase.h"

#include "Core/Project/ProjectContent.h"

namespace Quillax {

IProjectDebuggingInfo& TProjectBase::ProjectDebuggingInfo()
{
    return FContent->DebuggingInfo;
}

QString TProjectBase::GetProjectInfoFilename() const
{
    return FContent->Info.GetProjectInfoFilename();
}

void TProjectBase::LoadProjectInfo(bool attemptToUpgrade)
{
    FContent->Info.Load(attemptToUpgrade);
}

void TProjectBase::SaveProjectInfo()
{
    FContent->Info.Save();
}

QStringList TProjectBase::ProjectInfoGetWatchesList() const
{
    return FContent->Info.GetWatchesList();
}

void TProjectBase::ProjectInfoSetWatchesList(const QStringList& watches)
{
    FContent->Info.SetWatchesList(watches);
}

QStringList TProjectBase::ProjectInfoGetCollapsedNodeStates() const
{
    return FContent->Info.GetCollapsedNodeStates();
}

void TProjectBase::ProjectInfoSetCollapsedNodeStates(const QStringList& actionIDs)
{
    FContent->Info.SetCollapsedNodeStates(actionIDs);
}

void TProjectBase::ProjectInfoLoadPersistentVariables(IVariableNameSpace& variables)
{
    FContent->Info.LoadPersistentVariables(GetCryptoAlgorithm(), variables);
}

void TProjectBase::ProjectInfoSavePersistentVariables(IVariableNameSpace& variables)
{
    FContent->Info.SavePersistentVariables(GetCryptoAlgorithm(), variables);
}

void TProjectBase::ProjectInfoUpdatePersistentVariables(IVariableNameSpace& variables)
{
    FContent->Info.UpdatePersistentVariables(GetCryptoAlgorithm(), variables);
}

void TProjectBase::ProjectInfoActionPersistValue(const QString& actionID, const QString& name, const QString& value)
{
    FContent->Info.ActionPersistValue(actionID, name, value);
}

QString TProjectBase::ProjectInfoActionRetrieveValue(const QString& actionID, const QString& name) const
{
    return FContent->Info.ActionRetrieveValue(actionID, name);
}

bool TProjectBase::ProjectInfoHasActionValues() const
{
    return FContent->Info.HasActionValues();
}

void TProjectBase::ProjectInfoActionClearPersistValues(const QString& actionID)
{
    FContent->Info.ActionClearPersistValues(actionID);
}

void TProjectBase::ProjectInfoPropertySetPersistValue(const QString& set, const QString& name, const QString& value)
{
    FContent->Info.PropertySetPersistValue(set, name, value);
}

QString TProjectBase::ProjectInfoPropertySetRetrieveValue(const QString& set, const QString& name) const
{
    return FContent->Info.PropertySetRetrieveValue(set, name);
}

void TProjectBase::ProjectInfoPropertySetClearValues(const QString& set)
{
    FContent->Info.PropertySetClearValues(set);
}

bool TProjectBase::ProjectInfoPropertySetSectionExists(const QString& set) const
{
    return FContent->Info.PropertySetSectionExists(set);
}

QStringList TProjectBase::ProjectInfoPropertySetGetNames(const QString& set) const
{
    return FContent->Info.PropertySetGetNames(set);
}

void TProjectBase::ProjectInfoApplyProjectProperties(TDateTime start, TDateTime duration, bool succeeded)
{
    FContent->Info.ApplyProjectProperties({FContent->Author, FContent->Notes, start, duration, succeeded});
}

} // namespace Quillax
