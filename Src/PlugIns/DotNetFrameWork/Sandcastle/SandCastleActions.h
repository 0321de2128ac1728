#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

class TJQSandCastleOptions;

/// What the three documentation tools share: the tool from the options, a working folder from one of the files, and
/// arguments from expanded lines or from a file set.
class TJQSandCastleAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQSandCastleAction, TJQExecuteAbstractAction);

protected:
    /// The option's path; empty while the options are not registered.
    static QString ToolPath(const QString& (TJQSandCastleOptions::*path)() const);
    /// The tool works in the folder of this file, so the file is made absolute for its argument too.
    QString Anchor(const QString& expandedFile);
    QString GetStartingDir(const QString&) override { return ExtractFileDir(FAnchor); }
    /// Each line that expands to something, made into an argument; lines that fail are passed over.
    void AddLines(TCommandLine& commandLine, const QString& name, const QString& caption, const TStrings& lines);
    /// Nothing when there is no such set.
    void AddFileSet(TCommandLine& commandLine, const QString& name, const QString& setName);

private:
    QString FAnchor;
};

class TJQSandCastleMRefBuilderAction : public TJQSandCastleAction {
    QUILLAX_CLASS(TJQSandCastleMRefBuilderAction, TJQSandCastleAction);

public:
    bool UseInputFileSet = false;
    QString InputFileSetName;
    TStrings Assemblies;
    QString OutputFile;
    TStrings DependencyAssemblies;
    bool UseDependencyFileSet = false;
    QString DependencyFileSetName;
    bool IncludeInternal = false;
    bool IncludeNamespace = true; ///< Stored only.

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TJQSandCastleBuildAssemblerAction : public TJQSandCastleAction {
    QUILLAX_CLASS(TJQSandCastleBuildAssemblerAction, TJQSandCastleAction);

public:
    QString ManifestFile;
    QString ConfigFile;

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TJQSandCastleXslTransformAction : public TJQSandCastleAction {
    QUILLAX_CLASS(TJQSandCastleXslTransformAction, TJQSandCastleAction);

public:
    TStrings Arguments; ///< "name=value" lines.
    QString InputFile;
    QString OutputFile;
    TStrings TransformFiles;

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override;
    bool Validate(TJQActionValidationError& errors) override;
};

} // namespace Quillax
