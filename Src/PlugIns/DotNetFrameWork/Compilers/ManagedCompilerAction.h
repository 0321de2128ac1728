#pragma once

// The base of the managed compiler actions: the options become a response file in the project folder, which is the
// compiler's only argument, and the compiler's own lines of errors and warnings are counted.

#include "Platform/Files/MachineLock.h"
#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

QUILLAX_ENUM(TDotNetTarget, Exe, Lib, Module, WindowsExe);
QUILLAX_ENUM(TDotNetDebugOptions, DebugOff, DebugFull, DebugPDBOnly);
QUILLAX_ENUM(TDotNetWarningLevels, WarnOff, WarnLevel1, WarnLevel2, WarnLevel3, WarnLevel4);

/// The options that every language shares; a language publishes those it knows.
class TJQManagedCompilerAction : public TJQDotNetAction {
    QUILLAX_CLASS(TJQManagedCompilerAction, TJQDotNetAction);

public:
    bool NoLogo = false;
    bool OutputInUTF8 = false;
    QString ConfigName;
    QString ProjectFile;
    QString CFResGen;
    bool CopyConfigFiles = false;
    bool Optimize = false;
    QString OutputFile;
    TDotNetTarget Target = TDotNetTarget::Lib;
    QString Modules;
    QString LibLocations;
    QString References;
    TDotNetDebugOptions Debug = TDotNetDebugOptions::DebugFull;
    QString SupressWarnings;
    bool WarnAsError = false;
    QString Defines;
    QString LinkResources;
    QString Resources;
    QString Icon;
    QString Win32Resources;
    QString BaseAddress;
    QString CodePage;
    QString MainClass;
    QString RecurseDir;
    QString RecurseFiles;
    QString Files;
    QString ProjectDir;
    QString RootNameSpace;
    QString SDKPath;
    bool KeepResponseFile = true;

    /// Compiled ".licenses" files and the further embedded resources that a project names.
    QString LicenseResources;
    QString EmbeddedResources;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    const QString& ResponseFilePath() const { return FResponseFile; }

    virtual void ResetOptions();
    virtual bool IsCompactFramework() const { return false; }

    /// A bare reference as the framework folder or a library location spells it, else as written.
    QString FindFrameworkReference(const QString& name) const;
    /// The script's answer for a project reference that is not in the output folder; the name when there is none.
    QString ResolveProjReferenceEvent(const QString& assemblyName);
    /// The SDK's resource compiler; empty, with the reason logged, when it is not there.
    QString GetResgenPath();

    int Errors() const { return FErrors; }
    int Warnings() const { return FWarnings; }

protected:
    TJQManagedCompilerAction();
    void AfterConstruction() override;

    bool Execute() override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    /// The expanded project folder, or the default one when it cannot be expanded.
    QString GetStartingDir(const QString& executable) override;
    bool AfterGetCommandLine() override;
    bool InterpretResult(int exitCode) override;
    void OnSuccess(int exitCode) override;
    void OnFailure(int exitCode) override;
    void OnStdOutData(IProcess& process, const QString& text) override;
    /// The compilers write their diagnostics to standard error: they are logged and counted as output.
    void OnStdErrData(IProcess& process, const QString& text) override { OnStdOutData(process, text); }

    /// Appends the base switches and the source files; a language puts its own lines first.
    virtual bool GenerateResponseFile(const QString& projectDir, QStringList& lines);
    /// Counts a line of the compiler's output; a language knows its patterns.
    virtual void OnStdOutLine(const QString& /*line*/) {}
    /// The patterns that mark a line as an error and as a warning.
    void CountDiagnostics(const QString& line, const QString& error, const QString& warning);

    /// "switch:value", the value quoted when it holds a blank and no quote, and `second` after the separator.
    bool AddOptionToResponseFile(const QString& switchName, const QString& caption, const QString& separator,
                                 bool addBare, QStringList& lines, const QString& secondValue, const QString& value,
                                 bool isPath = false);
    /// "/switch:item" for each item of a list separated by ";" or ",", passing over empty ones.
    bool AddMultiplePathsToResponseFile(const QString& caption, const QString& switchName, QStringList& lines,
                                        const QString& value);
    /// The response-file lines of one resource list: "/resource:file" or "/resource:file,identifier".
    enum class TResourceNaming { ByExtension, Always, Never };
    bool AddResources(const QString& caption, const QString& value, const QString& projectDir, TResourceNaming naming,
                      QStringList& lines);
    /// An expanded, file-valued option with its backslashes turned into "/".
    bool ExpandPath(const QString& caption, const QString& text, QString& path, bool required = false);

    /// The project folder, expanded, with its separator.
    bool ExpandProjectDir(QString& folder);

private:
    bool AddLinkResources(QStringList& lines);
    bool AddRecurse(QStringList& lines);
    bool AddSourceFiles(QStringList& lines);
    bool WriteResponseFile(const QString& path, const QStringList& lines);
    void DeleteResponseFile();

    QString FResponseFile;
    TMachineLock FResponseLock;
    int FErrors = 0;
    int FWarnings = 0;
};

/// A response-file value: one pair of enclosing quotes taken off, and quotes put round it when it holds a blank.
QString ResponseQuote(const QString& text);
/// A path written in Windows style, with "/" in place of each "\".
QString SlashPath(QString path);

} // namespace Quillax
