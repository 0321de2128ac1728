#pragma once

#include "Core/Interfaces/Packages.h"

namespace Quillax {

class TJQPackagesList : public TObject, public IJQPackagesList {
public:
    void LoadFromOptions() override;
    void SaveToOptions() const override;

    int GetCount() const override { return int(FKnownPackages.size()); }
    QString GetPackageFile(int index) const override { return At(index).File; }
    QString GetPackageDescription(int index) const override { return At(index).Description; }
    bool GetPackageEnabled(int index) const override;
    int KnownPackageIndex(const QString& file) const override;
    bool IsPackageEnabled(const QString& file) const override;

    void AddKnownPackage(const QString& file, const QString& description, bool enabled) override;
    void RemoveKnownPackage(int index) override;
    void Clear() override;
    void EnablePackage(const QString& file) override;
    void DisablePackage(const QString& file) override;

    bool IsRemovedActionDefPackage(const QString& file) const override;
    void AddRemovedActionDefPAckage(const QString& file) override;

private:
    struct TKnownPackage {
        QString File;
        QString Description;
    };

    const TKnownPackage& At(int index) const;
    int IndexOfPath(const QString& path) const;
    void AddShippedPackages();

    std::vector<TKnownPackage> FKnownPackages;
    /// Both hold file names without a folder.
    QStringList FDisabledPackages;
    QStringList FRemovedActionDefPackages;
};

/// A relative path is taken from the program's folder. An empty one stays empty.
QString ExpandPackagePath(const QString& path);

/// Whether the path names one of the packages that come with the program, in the program's folder. They are built and
/// linked with the core that loads them.
bool IsShippedPackage(const QString& path);

} // namespace Quillax
