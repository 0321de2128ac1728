#pragma once

#include "Core/Options/OptionsObject.h"

namespace Quillax {

/// Where the three tools of the documentation toolset lie, for the whole machine.
class TJQSandCastleOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQSandCastleOptions, TJQOptionsObject);

public:
    TJQSandCastleOptions() : TJQOptionsObject({.Category = ".Net Tools", .Name = "SandCastle", .Key = "SandCastle"}) {}

    QString MRefBuilderPath;
    QString BuildAssemblerPath;
    QString XslTransformPath;

    const QString& GetMRefBuilderPath() const { return MRefBuilderPath; }
    void SetMRefBuilderPath(const QString& path) { Change(MRefBuilderPath, path); }
    const QString& GetBuildAssemblerPath() const { return BuildAssemblerPath; }
    void SetBuildAssemblerPath(const QString& path) { Change(BuildAssemblerPath, path); }
    const QString& GetXslTransformPath() const { return XslTransformPath; }
    void SetXslTransformPath(const QString& path) { Change(XslTransformPath, path); }

    /// An empty value becomes the tool in the installation's folder below the program files, when it is there.
    void LoadOptions(IJQOptionsReader& reader) override;

private:
    void Change(QString& path, const QString& value);
};

using IJQSandCastleOptions = TJQSandCastleOptions;

void RegisterSandCastleOptions();
/// Null while they are not registered.
TRef<IJQSandCastleOptions> SandCastleOptions();

} // namespace Quillax
