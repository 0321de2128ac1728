#include "Core/Project/ProjectInfo.h"

#include "Core/Project/SideFile.h"
#include "Core/Utils/Crypto.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/PathText.h"

namespace Quillax {
namespace {

constexpr char Extension[] = ".ovpInf";

QString FindInfoFile(const QString& projectFileName)
{
    const QString fileName = SideFileName(projectFileName, Extension);
    if (fileName.isEmpty() || EntryExists(fileName))
        return fileName;
    const QString name = ExtractFileName(fileName);
    if (const auto folder = TFolder::Open(TPath(fileName).Parent()))
        for (const TFolderEntry& entry : folder->Entries())
            if (SameText(entry.Name, name) && ChangeFileExt(entry.Name, Extension) == name)
                return ExtractFilePath(fileName) + entry.Name;
    return fileName;
}

TProjectInfoData::TVariableValues PersistentValuesOf(const IVariableNameSpace& variables, TCryptoAlgorithm algorithm)
{
    TProjectInfoData::TVariableValues values;
    for (const auto& variable : variables.Variables()) {
        if (!variable->GetIsPersistent() || !variable->CanConvertToString())
            continue;
        // A formatted text would be formatted again after loading, or not convert at all.
        const QString text =
            variable->GetFormatString().isEmpty() ? variable->GetAsString() : variable->GetAsVariant().ToStringDef();
        values[variable->GetName()] = variable->GetIsPassword() ? TCryptoUtils::EncryptString(algorithm, text) : text;
    }
    return values;
}

} // namespace

TJQProjectInfo::TLock TJQProjectInfo::LockForChange()
{
    TLock lock(FMutex);
    ++FChanges;
    return lock;
}

bool TJQProjectInfo::GetModified() const
{
    const TLock lock(FMutex);
    return FChanges != FSavedChanges;
}

void TJQProjectInfo::SetProjectFilename(const QString& projectFileName)
{
    const TLock lock(FMutex);
    FProjectFileName = projectFileName;
}

QString TJQProjectInfo::GetProjectInfoFilename() const
{
    const TLock lock(FMutex);
    return FindInfoFile(FProjectFileName);
}

void TJQProjectInfo::Load(bool attemptToUpgrade)
{
    const QString fileName = GetProjectInfoFilename();
    if (FileExists(fileName)) {
        const TXmlNode root = LoadSideFile(fileName, "project information file");
        const TLock lock(FMutex);
        FData.Read(root);
        FSavedChanges = FChanges;
    } else if (attemptToUpgrade && !fileName.isEmpty()) {
        const TLock lock = LockForChange();
        FData.ReadOldSideFiles(fileName);
    }
}

void TJQProjectInfo::Save()
{
    const QString fileName = GetProjectInfoFilename();
    if (fileName.isEmpty())
        return;
    std::uint64_t written = 0;
    SaveSideFile(fileName, "project info file", [&](const TXmlNode& root) {
        const TLock lock(FMutex);
        FData.Write(root);
        written = FChanges;
    });
    const TLock lock(FMutex);
    FSavedChanges = written;
}

QStringList TJQProjectInfo::GetWatchesList() const
{
    const TLock lock(FMutex);
    return FData.Watches;
}

void TJQProjectInfo::SetWatchesList(const QStringList& watches)
{
    const TLock lock = LockForChange();
    FData.Watches = watches;
}

QStringList TJQProjectInfo::GetCollapsedNodeStates() const
{
    const TLock lock(FMutex);
    return TStringList::FromCommaText(FData.CollapsedNodes).Lines();
}

void TJQProjectInfo::SetCollapsedNodeStates(const QStringList& actionIDs)
{
    const TLock lock = LockForChange();
    FData.CollapsedNodes = TStringList(actionIDs).CommaText();
}

TProjectProperties TJQProjectInfo::GetProjectProperties() const
{
    const TLock lock(FMutex);
    return FData.Properties;
}

void TJQProjectInfo::ApplyProjectProperties(const TProjectProperties& properties)
{
    const TLock lock = LockForChange();
    FData.Properties = properties;
}

void TJQProjectInfo::ActionPersistValue(const QString& actionID, const QString& name, const QString& value)
{
    const TLock lock = LockForChange();
    FData.Actions.Persist(actionID, name, value);
}

QString TJQProjectInfo::ActionRetrieveValue(const QString& actionID, const QString& name) const
{
    const TLock lock(FMutex);
    return FData.Actions.Retrieve(actionID, name);
}

bool TJQProjectInfo::HasActionValues() const
{
    const TLock lock(FMutex);
    return !FData.Actions.Sections().empty();
}

void TJQProjectInfo::ActionClearPersistValues(const QString& actionID)
{
    const TLock lock = LockForChange();
    FData.Actions.Clear(actionID);
}

void TJQProjectInfo::PropertySetPersistValue(const QString& set, const QString& name, const QString& value)
{
    const TLock lock = LockForChange();
    FData.PropertySets.Persist(set, name, value);
}

QString TJQProjectInfo::PropertySetRetrieveValue(const QString& set, const QString& name) const
{
    const TLock lock(FMutex);
    return FData.PropertySets.Retrieve(set, name);
}

void TJQProjectInfo::PropertySetClearValues(const QString& set)
{
    const TLock lock = LockForChange();
    FData.PropertySets.Clear(set);
}

QStringList TJQProjectInfo::PropertySetGetNames(const QString& set) const
{
    const TLock lock(FMutex);
    return FData.PropertySets.Names(set);
}

std::optional<QString> TJQProjectInfo::GetPersistentVariableValue(const QString& name) const
{
    const TLock lock(FMutex);
    const auto found = FData.Variables.find(name);
    return found == FData.Variables.end() ? std::nullopt : std::optional(found->second);
}

void TJQProjectInfo::SetPersistentVariableValue(const QString& name, const QString& value)
{
    const TLock lock = LockForChange();
    FData.Variables[name] = value;
}

void TJQProjectInfo::ClearPersistentVariables()
{
    const TLock lock = LockForChange();
    FData.Variables.clear();
}

void TJQProjectInfo::LoadPersistentVariables(TCryptoAlgorithm algorithm, IVariableNameSpace& variables) const
{
    for (const auto& variable : variables.Variables()) {
        if (variable->GetVariableScope() != TVariableScope::vtProject || !variable->GetIsPersistent() ||
            variable->GetIsProxy())
            continue;
        if (const auto stored = GetPersistentVariableValue(variable->GetName()))
            variable->SetAsString(variable->GetIsPassword() ? TCryptoUtils::DecryptString(algorithm, *stored)
                                                            : *stored);
    }
}

void TJQProjectInfo::SavePersistentVariables(TCryptoAlgorithm algorithm, const IVariableNameSpace& variables)
{
    auto values = PersistentValuesOf(variables, algorithm);
    const TLock lock(FMutex);
    FChanges += values != FData.Variables;
    FData.Variables = std::move(values);
}

void TJQProjectInfo::UpdatePersistentVariables(TCryptoAlgorithm algorithm, const IVariableNameSpace& variables)
{
    for (const auto& [name, value] : PersistentValuesOf(variables, algorithm))
        SetPersistentVariableValue(name, value);
}

} // namespace Quillax
