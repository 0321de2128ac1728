#pragma once

// The objects of the root table.

#include "Core/Interfaces/Forward.h"
#include "Core/Lumexa/Descriptors/FunctionDescriptor.h"

namespace Quillax {

class IJQTriggerFileInfo;

class TProjectDescriptor : public TBaseDescriptor {
public:
    explicit TProjectDescriptor(TRef<IJQProject> project) : FProject(std::move(project)) {}

    const TRef<IJQProject>& GetProject() const { return FProject; }

    QString GetObjectTypeName() const override { return "project"; }
    QStringList GetMemberNames() const override { return {"Name", "Path"}; }
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;

private:
    TRef<IJQProject> FProject;
};

class TPropertySetDescriptor : public TBaseDescriptor {
public:
    explicit TPropertySetDescriptor(TRef<IPropertySet> propertySet) : FPropertySet(std::move(propertySet)) {}

    QString GetObjectTypeName() const override { return "propertyset"; }
    QStringList GetMemberNames() const override;
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;

private:
    TRef<IPropertySet> FPropertySet;
};

/// Also takes the older members that have their options in the name: AllFiles:quote=single:sep=comma, File2.
class TFileSetDescriptor : public TBaseDescriptor {
public:
    explicit TFileSetDescriptor(TRef<IJQFileSet> fileSet) : FFileSet(std::move(fileSet)) {}

    const TRef<IJQFileSet>& GetFileSet() const { return FFileSet; }

    QString GetObjectTypeName() const override { return "fileset"; }
    QStringList GetMemberNames() const override { return {"Count", "IsEmpty", "AllFiles", "File"}; }
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;

private:
    TRef<IJQFileSet> FFileSet;
};

/// The process's trigger files; an empty list while no such service is registered.
class TTriggerFilesDescriptor : public TBaseDescriptor {
public:
    QString GetObjectTypeName() const override { return "TriggerFiles"; }
    QStringList GetMemberNames() const override { return {"Count", "FileName", "File"}; }
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;
};

/// The function File(index) of the trigger files. Its members are empty texts until it has selected an entry.
class TTriggerFileInfoDescriptor : public TBaseDescriptor, public IFunctionDescriptor {
public:
    QString GetObjectTypeName() const override { return {}; }
    QStringList GetMemberNames() const override { return {"FileName", "UserName", "Action", "Comment"}; }
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;
    void SetParameters(const QStringList& parameters) override;

private:
    TRef<IJQTriggerFileInfo> FInfo;
};

} // namespace Quillax
