#pragma once

// Fills a compiler action's options from a Visual Studio 2002/2003 project: settings, the chosen configuration,
// references, sources and compiled resources. MSBuild projects are refused; the MSBuild action builds them.

#include "Platform/Xml/Xml.h"
#include "PlugIns/DotNetFrameWork/Compilers/ManagedCompilerAction.h"

namespace Quillax {

QUILLAX_ENUM(TDotNetVSVersion, vsInvalid, vs2002, vs2003);

/// What a language's project action knows of its own project files.
class IProjectLanguage {
public:
    /// The element below the root that holds the compiler's settings: "CSHARP".
    virtual QString GetCompilerTypeInProjectFile(const QString& projectFile) const = 0;
    virtual void LoadSettingsFromProjFile(const TXmlNode& settings) = 0;
    virtual void LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config) = 0;
    virtual bool LoadCompilerOtherSettings(const TXmlNode& /*root*/) { return true; }
    /// The name under which a form's resources are found: "Namespace.Class".
    virtual bool DetectNameSpace(const QString& sourceFile, QString& name) const = 0;
    virtual QString GetProjectFilter() const = 0;

protected:
    ~IProjectLanguage() = default;
};

class TProjectFileLoader {
public:
    TProjectFileLoader(TJQManagedCompilerAction& action, IProjectLanguage& language)
        : FAction(action), FLanguage(language)
    {}

    /// False, with the reason logged, when the project cannot be compiled as it stands.
    bool LoadVisualStudioProjectFile(const QString& file);
    /// A C#Builder project: its option sets, file list and resources.
    bool LoadBorlandProjectFile(const QString& file);
    /// The text of an option of an option set: "Options/Options" with that name.
    static QString GetOptionValueString(const QString& name, const TXmlNode& set);
    /// The configuration names; false when the file is missing or no XML.
    static bool LoadConfigListFromProject(const QString& file, const QString& compilerElement, QStringList& list);

    /// A path written in the project: "\" as "/", resolved against the project folder and, when missing under that
    /// exact name, sought without regard to case in its folder.
    QString Resolve(const QString& path) const;
    /// "Platform|Config" as the folder that the configuration's files go to.
    QString UnMangleConfigName(const QString& name) const;

private:
    bool ReadDocument(const QString& file, TXmlDocument& document);
    bool LoadConfiguration(const TXmlNode& settings, const QString& config);
    bool LoadBorlandFiles(const TXmlNode& personality);
    bool LoadReferences(const TXmlNode& compiler);
    /// An assembly reference's path: copied beside the output, a registered assembly folder, its hint path, the
    /// Compact Framework folder for a device's "System." assemblies, else the framework's.
    QString ResolveAssemblyReference(const TXmlNode& reference, const QString& name, const QString& hint) const;
    bool LoadFiles(const TXmlNode& compiler, const QString& config);
    bool ProcessEmbeddedResource(const TXmlNode& file);
    bool ProcessResx(const QString& file);
    bool ProcessFormResx(const QString& file, const QString& dependentUpon);
    bool CompileResource(const QString& source, const QString& target);
    bool ProcessLicenses(const QString& file);
    bool AddComReference(const TXmlNode& reference, TDotNetVSVersion version);
    bool GenerateInterop(const TXmlNode& reference, bool activeX);
    QString GetPrimaryInterop(TDotNetVSVersion version, const TXmlNode& reference) const;
    /// Runs a tool of the SDK or the resource compiler with its output in the action's log.
    int RunTool(const QString& executable, const QString& folder, const QString& parameters);
    void CopyConfigFiles();
    void Append(QString& list, const QString& item, QChar separator = u',') const;

    TJQManagedCompilerAction& FAction;
    IProjectLanguage& FLanguage;
    QString FProjectFolder;
    QString FOutputFolder;
    QString FIntermediateFolder;
    QString FAssemblyFileName;
    QString FResGen;
    QString FKeyFile;
    QString FPlatform;
    /// A device project's Compact Framework folder, with its separator; empty for other projects.
    QString FCompactFolder;
    TDotNetVSVersion FVersion = TDotNetVSVersion::vsInvalid;
};

/// The expanded project file loaded into the action, which then works in the project's folder. False when the file
/// cannot be expanded or loaded.
bool LoadProjectForRun(TJQManagedCompilerAction& action, IProjectLanguage& language);
/// A project file and a configuration, which is all that a project action needs.
bool ValidateProjectCompiler(const TJQManagedCompilerAction& action, TJQActionValidationError& errors);
/// `GetAttributeValueBoolean`: "TRUE" or "ON" in any case.
bool IsOn(const TXmlNode& element, const char16_t* name);

/// Every "&" that begins no predefined or numeric reference becomes "&amp;".
QString RepairAmpersands(const QString& text);

} // namespace Quillax
