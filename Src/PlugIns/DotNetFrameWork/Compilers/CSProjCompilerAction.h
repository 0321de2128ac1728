/*
 * Declares the project-driven C# action, which is both a compiler action and the IProjectLanguage
 * that the project loader asks about C# specifics. The loader hands it XML nodes through the two
 * Load methods, and the protected overrides fit the loading into the run. The C#Builder action
 * derives from it and replaces the parts that depend on the file format.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/CSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/ProjectFileLoader.h"

namespace Quillax {

/// The C# compiler driven by a Visual Studio 2002/2003 project, read anew at every run.
class TJQCSProjCompilerAction : public TJQCustomCSharpCompilerAction, public IProjectLanguage {
    QUILLAX_CLASS(TJQCSProjCompilerAction, TJQCustomCSharpCompilerAction);

public:
    QString GetFormattedDescription() const override { return GetActionName() + " [ " + ProjectFile + " ]"; }
    // Judged from the property's text, ignoring case, so "App.CSDPROJ" counts as a Compact
    // Framework project.
    bool IsCompactFramework() const override { return ProjectFile.toLower().endsWith(".csdproj"); }
    QString GetProjectFilter() const override
    {
        return "C# Project Files (*.csproj)|*.csproj|C# CF Project Files(*.csdproj)|*.csdproj|All Files (*.*)|*.*";
    }

    QString GetCompilerTypeInProjectFile(const QString& projectFile) const override;
    void LoadSettingsFromProjFile(const TXmlNode& settings) override;
    void LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config) override;
    bool DetectNameSpace(const QString& sourceFile, QString& name) const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;
    void AddActionScripts() override;
};

} // namespace Quillax
