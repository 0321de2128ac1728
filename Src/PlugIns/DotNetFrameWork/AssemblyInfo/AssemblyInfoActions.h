#pragma once

#include "Core/Actions/PropertySets/PropertySetBaseAction.h"
#include "Platform/Files/Folder.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/AssemblyInfoUpdater.h"

namespace Quillax {

/// Stamps attributes, and versions from a property set, into AssemblyInfo files.
class TJQAssemblyInfoUpdaterAction : public TJQAction, public IQuillaxAssemblyInfoCallBack {
    QUILLAX_CLASS(TJQAssemblyInfoUpdaterAction, TJQAction);

public:
    TJQAssemblyInfoUpdaterAction() { SetCanTerminate(true); }

    TStrings Selection;
    bool BackupFiles = true;
    bool Recurse = false;
    TStrings Attributes;
    bool FullyQualifyPropSet = false;
    bool UpdateOnly = false;
    bool UpdateAssemblyVersion = false;
    bool UpdateAssemblyFileVersion = false;
    QString PropertySetForVersion;

    QString GetFormattedDescription() const override;
    void RenameVariableReference(const QStringList& renames);

    void OnProcessFile(const QString& fileName, TQuillaxAssemblyInfo& updater) override;
    void AssemblyInfoProcessMessage(const QString& message) override { LogInfo(message); }
    void AssemblyInfoProcessEntry(const QString& fileName, const QString& entryName, QString& entryValue) override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;
    void AddActionScripts() override;

private:
    bool BuildFileList(QStringList& files);
    void AddMatches(const TFolder& folder, const QString& mask, QStringList& files);
    bool AddEntriesToUpdater(TQuillaxAssemblyInfo& updater);
    bool AddVersion(TQuillaxAssemblyInfo& updater, bool fileVersion);
};

/// Copies the version numbers and other attributes of an AssemblyInfo file into a property set.
class TAssemblyInfoToPropSetAction : public TPropertySetBaseAction, public IQuillaxAssemblyInfoCallBack {
    QUILLAX_CLASS(TAssemblyInfoToPropSetAction, TPropertySetBaseAction);

public:
    QString AssemblyInfoPath;
    bool FailIncompleteVersion = true;
    bool FailNoProperties = true;

    QString GetFormattedDescription() const override;

    void OnProcessFile(const QString&, TQuillaxAssemblyInfo&) override {}
    void AssemblyInfoProcessMessage(const QString& message) override { LogInfo(message); }
    void AssemblyInfoProcessEntry(const QString& fileName, const QString& entryName, QString& entryValue) override;

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;

private:
    void ReadAssemblyVersion(const QString& value, bool fileVersion);
    void AssignToPropertySet(IPropertySet& propertySet);

    QStringList FValues;
};

} // namespace Quillax
