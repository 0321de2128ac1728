/*
 * Declares the two project-driven compiler actions, one for VB.NET and one for J#. Each is both a
 * compiler action and the IProjectLanguage that the project loader calls back, so the loader can
 * fill the very object that later builds the command line.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/JSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/ProjectFileLoader.h"
#include "PlugIns/DotNetFrameWork/Compilers/VBDotNetCompilerAction.h"

namespace Quillax {

/// The VB.NET compiler driven by a Visual Studio 2002/2003 project.
class TJQVBProjCompilerAction : public TJQCustomVBDotNetCompilerAction, public IProjectLanguage {
    QUILLAX_CLASS(TJQVBProjCompilerAction, TJQCustomVBDotNetCompilerAction);

public:
    QString GetFormattedDescription() const override { return GetActionName() + " [ " + ProjectFile + " ]"; }
    // Decided by the file name alone, without opening the project; it makes the inherited response
    // file code add /netcf.
    bool IsCompactFramework() const override { return ProjectFile.toLower().endsWith(".vbdproj"); }
    QString GetProjectFilter() const override
    {
        return "VB.Net Project Files (*.vbproj)|*.vbproj|VB.NET CF Project Files(*.vbdproj)|*.vbdproj|All Files (*.*)|*.*";
    }

    QString GetCompilerTypeInProjectFile(const QString& projectFile) const override;
    void LoadSettingsFromProjFile(const TXmlNode& settings) override;
    void LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config) override;
    // Only VB.NET overrides this, to collect the project-wide imports; J# keeps the default, which
    // returns true.
    bool LoadCompilerOtherSettings(const TXmlNode& root) override;
    bool DetectNameSpace(const QString& sourceFile, QString& name) const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    // Checks the project file and configuration instead of single options, which are not known
    // until the project is loaded.
    bool Validate(TJQActionValidationError& errors) override { return ValidateProjectCompiler(*this, errors); }
    void AddActionScripts() override;
};

/// The J# compiler driven by a Visual Studio 2002/2003 project.
class TJQJSProjCompilerAction : public TJQCustomJSharpCompilerAction, public IProjectLanguage {
    QUILLAX_CLASS(TJQJSProjCompilerAction, TJQCustomJSharpCompilerAction);

public:
    QString GetFormattedDescription() const override { return GetActionName() + " [ " + ProjectFile + " ]"; }
    QString GetProjectFilter() const override { return "J# Project Files (*.vjsproj)|*.vjsproj|All Files (*.*)|*.*"; }

    // One element name serves for J#, so the file name is ignored.
    QString GetCompilerTypeInProjectFile(const QString&) const override { return u"VISUALJSHARP"_s; }
    void LoadSettingsFromProjFile(const TXmlNode& settings) override;
    void LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config) override;
    bool DetectNameSpace(const QString& sourceFile, QString& name) const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
    bool Validate(TJQActionValidationError& errors) override { return ValidateProjectCompiler(*this, errors); }

private:
    // Filled from the chosen configuration and written out by GenerateResponseFile, so loading has
    // to come first.
    QString FAdditionalOptions;
    // Prefix for the class names that DetectNameSpace returns.
    QString FProjectRootNamespace;
};

} // namespace Quillax
