#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

namespace Quillax {

QUILLAX_ENUM(TNDocMode, ndocUseProjectFile, ndocAssemblies, ndocFindAssemblies);
QUILLAX_ENUM(TDocumenter, docDefault, docHtmlHelp2, docJavaDoc, docLaTeX, docLinearHtml, docMSDN, docMSDN2003, docXML,
             docVSDotNet2003);

/// Runs the NDoc console on a project, on assemblies with their documentation files, or on the assemblies below a
/// folder, with one documenter and its properties.
class TJQNDocAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQNDocAction, TJQExecuteAbstractAction);

public:
    TJQNDocAction();

    TNDocMode NDocMode = TNDocMode::ndocUseProjectFile;
    TStrings HtmlHelp2Props;
    TStrings JavaDocProps;
    TStrings VSDotNet2003Props;
    TStrings LaTeXProps;
    TStrings LinearHtmlProps;
    TStrings MSDNProps;
    TStrings MSDN2003Props;
    TStrings XMLProps;
    TDocumenter Documenter = TDocumenter::docDefault;
    QString ProjectFile;
    QString FindDirectory;
    QString MaximumDepth;
    bool Verbose = false;
    QString NamespaceSummFile;
    TStrings Assemblies; ///< "assembly=xml documentation" lines.
    TNDocVersion NDocVersion = TNDocVersion::NDoc12;

    /// Adds each documenter's property names that its list lacks, with empty values.
    void InitProperties();
    void Loaded() override;
    QString GetFormattedDescription() const override;
    /// The documenter's list, null for the default one.
    TStrings* DocumenterProperties(TDocumenter documenter);

protected:
    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString& executable) override;
    bool GetCommandLine(TCommandLine& commandLine) override;

private:
    bool AddAssemblies(TCommandLine& commandLine);
    bool AddSearch(TCommandLine& commandLine);
    bool AddCommonTail(TCommandLine& commandLine);
};

struct TNDocDocumenterProperties {
    TStrings TJQNDocAction::*List;
    const char* Names; ///< Comma-separated.
};

/// In the order of the documenters after the default one.
const std::vector<TNDocDocumenterProperties>& NDocDocumenterProperties();

/// The console's name of a documenter; empty for the default one.
QString NDocDocumenterName(TDocumenter documenter);

} // namespace Quillax
