#pragma once

#include "Core/Interfaces/ApplicationInstance.h"

#include <atomic>
#include <mutex>

namespace Quillax {

/// One open project and what surrounds it. It belongs to one thread; a run's threads may read it meanwhile.
///
/// Its body is split by face: Application.cpp (channels and variables), ApplicationFiles.cpp (loading and saving),
/// ApplicationLog.cpp (the log file) and ApplicationExport.cpp.
class TJQApplication : public TObject, public IJQApplicationInstance {
public:
    explicit TJQApplication(bool useLogFile) : FUseLogFile(useLogFile) {}
    ~TJQApplication() override;

    // ----- The project

    bool LoadProject(const QString& fileName, TProjectLogMode logMode, const TRef<IJQApplicationInstance>& parent = {},
                     bool hookNamespace = false, const TDBProgressCallback& progress = {}) override;
    bool SaveProject(const QString& fileName, bool attachToNewProject) override;
    void NewProject() override;
    void CloseProject() override;
    void LoadProjectInfo() override;
    void SaveProjectInfo() override;
    TXmlDocument ExportProjectAsXML(bool includeEnvirVars, bool includeSystemVars) override;
    /// Turns the text of a version-1 project into an element-format document.
    static QString ConvertJQ1Project(const QString& source);

    TRef<IJQProject> GetProject() const override { return FProject; }
    bool GetProjectLoaded() const override { return FProjectLoaded; }
    QString GetProjectFileName() const override { return FFileName; }
    void SetProjectFileName(const QString& fileName) override { FFileName = fileName; }
    TProjectFileVersion GetProjectFileVersion() const override;
    bool GetProjectIsReadOnly() const override { return FProjectIsReadOnly; }
    bool GetModified() const override;
    void SetModified(bool modified) override;
    TJQAPDefnNotFoundProc GetJQAPDefnNotFoundProc() const override { return FJQAPDefnNotFoundProc; }
    void SetJQAPDefnNotFoundProc(TJQAPDefnNotFoundProc proc) override { FJQAPDefnNotFoundProc = std::move(proc); }

    QStringList GetWatchList() const override { return FWatchList; }
    void SetWatchList(const QStringList& watches) override { FWatchList = watches; }
    void LoadWatchList() override;
    void SaveWatchList() override;

    TRef<IProjectObjectList> GetObjectList(const QString& category) const override;
    TRef<IProjectObject> GetRegisteredObject(const QString& name, const QString& category) const override;

    // ----- Its place

    TRef<IJQApplicationInstance> GetParent() const override { return FParentAppInstance; }
    void SetParentApplication(const TRef<IJQApplicationInstance>& parent, bool hookNamespace) override;
    /// These two build the namespaces anew. The first keeps the channels that the instance has made itself.
    void MakeStandAlone(bool useLogFile = true);
    void MakeIncluded(IJQApplicationInstance& parent, const TRef<IVariableNameSpace>& parentNamespace,
                      bool hookNamespace);

    /// For the host to say that it is a console program.
    static void SetIsConsole(bool isConsole);
    bool GetIsConsole() const override;
    bool GetIsInteractive() const override { return FIsInteractive; }
    void SetIsInteractive(bool interactive) override { FIsInteractive = interactive; }

    TRef<IMessageChannel> GetActionMessageChannel() const override { return FActionMessageChannel; }
    void SetActionMessageChannel(const TRef<IMessageChannel>& channel) { FActionMessageChannel = channel; }
    TRef<IMessageChannel> GetVariableMessageChannel() const override { return FVariableMessageChannel; }
    void SetVariableMessageChannel(const TRef<IMessageChannel>& channel) { FVariableMessageChannel = channel; }

    // ----- Variables

    TRef<IVariableNameSpace> GetVariableNameSpace() const override;
    void ResetVariables() override;
    /// `ResetVariables` for a project that has just been loaded, whose property sets keep their stored values.
    void ResetLoadedVariables();
    void ResetNonProxyVariables() override;
    void ReloadSystemVariables() override;
    QString ExpandExpression(const QString& text, const TRef<IVariableNameSpace>& variables,
                             bool raiseExceptions) override;
    /// With the variables' current values.
    QString ExpandExpression(const QString& text, bool raiseExceptions) const;

    /// These pass over a name that is no application variable.
    void SetApplicationVariable(const QString& name, const TVariant& value);
    void SetApplicationVariableDefaultValue(const QString& name, const QString& text);
    QString GetVariableDefaultValue(const QString& name) const;
    /// "PROJECTDIR" and its kin.
    void SetProjectApplicationVars(const QString& fileName);

    // ----- The run log

    TRef<IJQLogArchive> GetLogFile() const override { return FLogFile; }
    TRef<IJQLogReceiver> GetLogReceiver() const override { return FLogReceiver; }
    void SetLogReceiver(const TRef<IJQLogReceiver>& receiver) override { FLogReceiver = receiver; }
    TRef<IJQBuildHistoryCollection> GetBuildHistoryCollection() const override { return FBuildHistory; }
    bool GetLogIsReadOnly() const override { return FLogIsReadOnly; }
    void SetDisableSaveLogtoArchive(bool disable) override { FDisableSaveLogtoArchive = disable; }
    bool GetDisableSaveLogtoArchive() const override { return FDisableSaveLogtoArchive; }
    QString GetEntryActionListID() const override;
    void SetEntryActionListID(const QString& targetID) override;

    /// Empty without a project file. With `UseConfig` it creates the folder that the ".ovlcfg" file names.
    QString GetLogFileName(TProjectFileVersion version, TProjectLogMode mode) const;

    QString GetCurrentBuildID() const override;
    bool ExportCurrentLog(const TLogExportRequest& request, bool waitForCompletion) override;
    bool ExportTargetLog(const TLogExportRequest& request, const QString& targetID) override;
    bool ExportActionLog(const TLogExportRequest& request, const QString& actionID, bool recursive) override;

private:
    /// Has the archive write the file, whose name it chooses when none is given.
    using TLogWriter =
        std::function<bool(IJQLogArchive& archive, TExportFormat format, const QString& buildID, QString& fileName)>;

    /// Raises when there is none.
    IJQProject& Project() const;
    void SetupVariableNameSpaces(const TRef<IVariableNameSpace>& parentNamespace);
    void DropVariableNameSpaces();

    TProjectFileVersion ReadProject(const QString& fileName, const TRef<IJQApplicationInstance>& parent,
                                    bool hookNamespace);
    void LoadSideFiles(bool attemptToUpgrade);
    void AttachTo(const QString& fileName);
    void SaveProjectDebuggingInfo();

    void CreateLog();
    void OpenProjectLog(TProjectFileVersion version, TProjectLogMode mode, const TDBProgressCallback& progress);
    QString ConfiguredLogFolder() const;
    static void PreCheckProjectLogfile(const QString& fileName);
    void OpenLogFile(const QString& fileName, const TDBProgressCallback& progress);
    void OpenNewTemporaryLogFile();
    /// Also deletes a temporary log.
    void CloseLog();
    void DeleteTemporaryLogFile();
    void MoveLogBeside(const QString& projectFile);
    void NoteLatestRun();

    void WaitForLog(const QString& sourceID) const;
    bool Export(const TLogExportRequest& request, const TLogWriter& write);

    TRef<IJQApplicationInstance> FParentAppInstance;
    TRef<IJQProject> FProject;
    QString FFileName;
    QStringList FWatchList;
    TJQAPDefnNotFoundProc FJQAPDefnNotFoundProc;
    bool FProjectLoaded = false;
    bool FProjectIsReadOnly = false;
    bool FSaving = false;
    std::atomic<bool> FIsInteractive = false;

    TRef<IMessageChannel> FActionMessageChannel;
    TRef<IMessageChannel> FVariableMessageChannel;
    bool FOwnsChannels = false;
    TRef<IVariableNameSpace> FEnvironmentVariables;
    bool FOwnsEnvironment = false;
    TRef<IVariableNameSpace> FApplicationVariables;

    TRef<IJQLogArchive> FLogFile;
    TRef<IJQLogReceiver> FLogReceiver;
    TRef<IJQBuildHistoryCollection> FBuildHistory;
    QString FTmpFile;
    bool FUseLogFile;
    bool FUseTemporaryLogFile = false;
    bool FLogIsReadOnly = false;
    bool FDisableSaveLogtoArchive = false;

    mutable std::mutex FEntryLock;
    QString FEntryActionListID;
};

} // namespace Quillax
