#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

struct TTextFile;

/// Points a project file's COM reference at the type library that is registered now for a class: its GUID and its
/// highest version. Only those values change in the file.
class TJQDotNetComReferenceFixAction : public TJQAction {
    QUILLAX_CLASS(TJQDotNetComReferenceFixAction, TJQAction);

public:
    QString ProgID;
    QString ReferenceName;
    QString ProjectFile;

    QString GetFormattedDescription() const override;

    /// The parent path of the reference elements for the file's extension; empty when the type is not supported.
    static QStringList ProjectTypeFromFileExt(const QString& fileName);
    /// The path of the COM reference elements of a build project.
    static QStringList GetMSBuildString();

protected:
    bool Execute() override;

private:
    struct TTypeLibrary {
        QString Guid;
        QString Major;
        QString Minor;
    };

    std::optional<TTypeLibrary> FindTypeLibrary(const QString& progID);
    std::optional<std::pair<int, int>> CurrentVersion(const QString& key, const QStringList& names);
    bool Update(const QString& file, const QStringList& referencePath, const TTypeLibrary& library,
                const QString& reference);
    bool EditReference(TTextFile& project, const QStringList& referencePath, const TTypeLibrary& library,
                       const QString& reference);
};

} // namespace Quillax
