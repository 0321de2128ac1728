#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"
#include "Platform/Base/Exception.h"

#include <QStringList>

#include <functional>

namespace Quillax {

class IMessageChannel;
class IProjectObject;
class IStringExpand;
class TXmlDocument;
using IJQBuildHistoryCollection = class TJQBuildHistoryCollection;
using IJQLogArchive = class TJQLogArchive;
using IJQLogReceiver = class TJQLogReceiver;
using IProjectObjectList = class TJQProjectObjectList;

QUILLAX_EXCEPTION(EJQProjectLoadException, Exception);

/// Which run log a loaded project gets: none, its own, a temporary one, or its own in the folder that a side file
/// names.
enum class TProjectLogMode { DontLoad, Load, UseTemp, UseConfig };

using TDBProgressCallback = std::function<void(const QString& message, int percent, bool closeMessage)>;
/// The host's say on a user-defined action whose definition is missing: it is dropped unless `raise` is set.
using TJQAPDefnNotFoundProc = std::function<void(const QString& actionName, bool& raise)>;

/// How the log of the latest run is to be exported.
struct TLogExportRequest {
    TRef<IStringExpand> Expander;
    QString FileName;
    TExportFormat Format = TExportFormat::efXML;
    TLogExportHTMLStyle HTMLStyle = TLogExportHTMLStyle::Flat;
    TLogExportHtmlTheme HTMLTheme = TLogExportHtmlTheme::Unset;
    TJQLogExportOptions Options;
    /// Lines of the form "name=value" for the style sheet.
    QStringList OtherXMLParameters;
    QString TemplateFile;
    /// The marker up to which the log has to be written first; empty for everything posted so far.
    QString SourceID;
    /// Asked as a long page is written: true ends the export with `EExportStopped`, and the file stays as it was.
    std::function<bool()> IsStopped;
};

/// One open project, with its message channels, its outer variable namespaces and its run log.
class IJQApplicationInstance : public virtual IInterface {
public:
    /// With a `parent` the project is an included one; `hookNamespace` then lets it share the parent's environment.
    virtual bool LoadProject(const QString& fileName, TProjectLogMode logMode,
                             const TRef<IJQApplicationInstance>& parent = {}, bool hookNamespace = false,
                             const TDBProgressCallback& progress = {}) = 0;
    /// `attachToNewProject` makes the file the project's own from now on. False while another save is under way.
    virtual bool SaveProject(const QString& fileName, bool attachToNewProject) = 0;
    virtual void NewProject() = 0;
    virtual void CloseProject() = 0;
    virtual void LoadProjectInfo() = 0;
    virtual void SaveProjectInfo() = 0;
    virtual TXmlDocument ExportProjectAsXML(bool includeEnvirVars, bool includeSystemVars) = 0;

    /// Null while none is open.
    virtual TRef<IJQProject> GetProject() const = 0;
    virtual bool GetProjectLoaded() const = 0;
    virtual QString GetProjectFileName() const = 0;
    virtual void SetProjectFileName(const QString& fileName) = 0;
    virtual TProjectFileVersion GetProjectFileVersion() const = 0;
    virtual bool GetProjectIsReadOnly() const = 0;
    virtual bool GetModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual TJQAPDefnNotFoundProc GetJQAPDefnNotFoundProc() const = 0;
    virtual void SetJQAPDefnNotFoundProc(TJQAPDefnNotFoundProc proc) = 0;

    virtual TRef<IJQApplicationInstance> GetParent() const = 0;
    virtual void SetParentApplication(const TRef<IJQApplicationInstance>& parent, bool hookNamespace) = 0;
    virtual bool GetIsConsole() const = 0;
    virtual bool GetIsInteractive() const = 0;
    virtual void SetIsInteractive(bool interactive) = 0;

    virtual TRef<IMessageChannel> GetActionMessageChannel() const = 0;
    virtual TRef<IMessageChannel> GetVariableMessageChannel() const = 0;

    /// The project's variables; without a project the application's.
    virtual TRef<IVariableNameSpace> GetVariableNameSpace() const = 0;
    virtual void ResetVariables() = 0;
    virtual void ResetNonProxyVariables() = 0;
    virtual void ReloadSystemVariables() = 0;
    /// Expands by the default values of the variables.
    virtual QString ExpandExpression(const QString& text, const TRef<IVariableNameSpace>& variables,
                                     bool raiseExceptions) = 0;

    virtual QStringList GetWatchList() const = 0;
    virtual void SetWatchList(const QStringList& watches) = 0;
    virtual void LoadWatchList() = 0;
    virtual void SaveWatchList() = 0;

    virtual TRef<IProjectObjectList> GetObjectList(const QString& category) const = 0;
    virtual TRef<IProjectObject> GetRegisteredObject(const QString& name, const QString& category) const = 0;

    virtual TRef<IJQLogArchive> GetLogFile() const = 0;
    virtual TRef<IJQLogReceiver> GetLogReceiver() const = 0;
    virtual void SetLogReceiver(const TRef<IJQLogReceiver>& receiver) = 0;
    virtual TRef<IJQBuildHistoryCollection> GetBuildHistoryCollection() const = 0;
    virtual bool GetLogIsReadOnly() const = 0;
    /// Takes effect at the next `LoadProject`.
    virtual void SetDisableSaveLogtoArchive(bool disable) = 0;
    virtual bool GetDisableSaveLogtoArchive() const = 0;
    /// The action list that the host ran first.
    virtual QString GetEntryActionListID() const = 0;
    virtual void SetEntryActionListID(const QString& targetID) = 0;

    virtual QString GetCurrentBuildID() const = 0;
    virtual bool ExportCurrentLog(const TLogExportRequest& request, bool waitForCompletion) = 0;
    virtual bool ExportTargetLog(const TLogExportRequest& request, const QString& targetID) = 0;
    virtual bool ExportActionLog(const TLogExportRequest& request, const QString& actionID, bool recursive) = 0;

    int GetRefCount() const { return int(weak_from_this().use_count()); }
};

/// An instance without a project, channels or a log, all of which come with `LoadProject` or `NewProject`.
TRef<IJQApplicationInstance> NewApplicationInstance(bool useLogFile);

} // namespace Quillax
