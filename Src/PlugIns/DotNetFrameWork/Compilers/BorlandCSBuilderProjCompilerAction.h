#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/CSProjCompilerAction.h"

namespace Quillax {

/// The C# compiler driven by a C#Builder project.
class TJQBorlandCSBuilderProjCompilerAction : public TJQCSProjCompilerAction {
    QUILLAX_CLASS(TJQBorlandCSBuilderProjCompilerAction, TJQCSProjCompilerAction);

public:
    bool IsCompactFramework() const override { return false; }
    QString GetProjectFilter() const override { return "C# Builder Files (*.bdsproj)|*.bdsproj|All Files (*.*)|*.*"; }
    QString GetCompilerTypeInProjectFile(const QString&) const override { return {}; }
    void LoadConfigCompilerOptionsFromProjFile(const TXmlNode& set) override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    /// C#Builder projects name no project references, so the event is not offered.
    void AddActionScripts() override { TJQCustomCSharpCompilerAction::AddActionScripts(); }
};

} // namespace Quillax
