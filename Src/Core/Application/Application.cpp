/*
 * Opens and closes the project of an application instance and surrounds it with message channels
 * and variables. Variable namespaces form a chain: the project's variables have the application
 * variables as parent, and those have the environment variables. A stand-alone instance makes its
 * own channels and environment; an included one takes its channels from the parent, and the
 * environment too when the namespace is hooked. Whenever the parent changes, the chain is built
 * anew, so the project has to be in place before that.
 */
#include "Core/Application/Application.h"

#include "Core/Interfaces/Project.h"
#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/Messaging/ChannelProxy.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Object/IoC.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "Core/Variables/GlobalNamespaceManager.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

namespace {

// Shared by all instances in the process, and atomic because threads may read it while the host
// sets it.
std::atomic<bool> IsConsoleHost = false;

TRef<IMessageChannel> NewEnabledChannel()
{
    auto channel = TMessageChannelFactory::CreateChannel();
    channel->SetEnabled(true);
    return channel;
}

} // namespace

TRef<IJQApplicationInstance> NewApplicationInstance(bool useLogFile)
{
    return Create<TJQApplication>(useLogFile);
}

// The members are still alive while this body runs, so the project can be closed in the usual
// order. The qualified call names this class's own version, since a derived part would already be
// gone.
TJQApplication::~TJQApplication()
{
    const TFinally close([this] { TJQApplication::CloseProject(); });
}

// ----- The project

IJQProject& TJQApplication::Project() const
{
    if (!FProject)
        throw Exception("No project is open.");
    return *FProject;
}

void TJQApplication::NewProject()
{
    FProjectLoaded = FProjectIsReadOnly = FLogIsReadOnly = false;
    FFileName.clear();
    FWatchList.clear();
    // The project has to exist before the next call, which links its variables into the chain and
    // fills the project variables from its file name.
    FProject = TCoreIoC::Resolve<IJQProject>();
    SetParentApplication(nullptr, false);
    OpenNewTemporaryLogFile();
    // Comes last, so that nothing done during the setup leaves a new project marked as modified.
    FProject->SetModified(false);
}

void TJQApplication::CloseProject()
{
    FFileName.clear();
    FProjectLoaded = false;
    CloseLog();
    // The parent link is cut before the reference is dropped, because someone else may still hold
    // the project and would otherwise keep the old application variables reachable through it.
    if (FProject)
        FProject->GetVariables()->SetParentNamespace(nullptr);
    FProject.reset();
    DropVariableNameSpaces();
}

bool TJQApplication::GetModified() const
{
    return FProject && FProject->GetModified();
}

void TJQApplication::SetModified(bool modified)
{
    Project().SetModified(modified);
}

void TJQApplication::LoadWatchList()
{
    FWatchList = Project().ProjectInfoGetWatchesList();
}

void TJQApplication::SaveWatchList()
{
    Project().ProjectInfoSetWatchesList(FWatchList);
}

// Gives an empty list when no project is open, whereas GetRegisteredObject raises.
TRef<IProjectObjectList> TJQApplication::GetObjectList(const QString& category) const
{
    return Create<TJQProjectObjectList>(FProject ? FProject->GetProjectObjectList()->ObjectsOf(category)
                                                 : TJQProjectObjectList::TObjects());
}

TRef<IProjectObject> TJQApplication::GetRegisteredObject(const QString& name, const QString& category) const
{
    return Project().GetProjectObjectService()->GetRegisteredObject(name, category);
}

QString TJQApplication::GetEntryActionListID() const
{
    // The copy is made under the lock, so a reader on another thread cannot meet a half-written
    // string.
    const std::lock_guard lock(FEntryLock);
    return FEntryActionListID;
}

void TJQApplication::SetEntryActionListID(const QString& targetID)
{
    const std::lock_guard lock(FEntryLock);
    FEntryActionListID = targetID;
}

// ----- Its place

void TJQApplication::SetIsConsole(bool isConsole)
{
    IsConsoleHost = isConsole;
}

bool TJQApplication::GetIsConsole() const
{
    return IsConsoleHost;
}

void TJQApplication::SetParentApplication(const TRef<IJQApplicationInstance>& parent, bool hookNamespace)
{
    FParentAppInstance = parent;
    if (parent)
        MakeIncluded(*parent, parent->GetVariableNameSpace(), hookNamespace);
    else
        MakeStandAlone();
}

void TJQApplication::MakeStandAlone(bool useLogFile)
{
    FUseLogFile = useLogFile;
    // Channels are made only when the present ones are not the instance's own. The first call
    // creates both, a second keeps them and their listeners, and a call after MakeIncluded
    // replaces the borrowed ones.
    if (!std::exchange(FOwnsChannels, true)) {
        FActionMessageChannel = NewEnabledChannel();
        FVariableMessageChannel = NewEnabledChannel();
    }
    // Set on each call, because channels that were kept may still carry the ID of an earlier
    // project.
    if (FProject)
        FVariableMessageChannel->SetOwnerID(FProject->GetProjectID());
    SetupVariableNameSpaces(nullptr);
    if (FUseLogFile)
        CreateLog();
}

void TJQApplication::MakeIncluded(IJQApplicationInstance& parent, const TRef<IVariableNameSpace>& parentNamespace,
                                  bool hookNamespace)
{
    // Raises when no project is open, before any field has been changed.
    const QString projectID = Project().GetProjectID();
    FLogReceiver = parent.GetLogReceiver();
    FBuildHistory.reset();

    FOwnsChannels = false;
    FActionMessageChannel = parent.GetActionMessageChannel();
    // The action channel is the parent's own object, but variable messages go through a new proxy,
    // which takes this project's ID as owner.
    FVariableMessageChannel = Create<TQuillaxMessageChannelProxy>(parent.GetVariableMessageChannel());
    FVariableMessageChannel->SetOwnerID(projectID);
    FVariableMessageChannel->SetIncludeParentID(hookNamespace);
    // Without hooking, the parent's variables are left out and the instance gets an environment of
    // its own.
    SetupVariableNameSpaces(hookNamespace ? parentNamespace : nullptr);
}

// ----- Variables

void TJQApplication::SetupVariableNameSpaces(const TRef<IVariableNameSpace>& parentNamespace)
{
    const auto globals = TCoreGlobalVariableNamespaceManager::Service();
    // A hooked project shares the environment found through its parent. If none is found there,
    // the result is null and a clone is made below, as for a stand-alone instance.
    FEnvironmentVariables =
        parentNamespace ? parentNamespace->ResolveNamespace(TVariableScope::vtEnvironment) : nullptr;
    // A shared environment goes on reporting on its owner's channel.
    FOwnsEnvironment = !FEnvironmentVariables;
    if (FOwnsEnvironment) {
        FEnvironmentVariables = globals->GetEnvironmentVariableNamespace()->ThreadSafeClone();
        FEnvironmentVariables->SetMessageChannel(FVariableMessageChannel);
    }

    // Application variables are cloned even for a hooked project, so PROJECTDIR can differ between
    // parent and child while both see the same environment.
    FApplicationVariables = globals->GetSystemVariableNamespace()->ThreadSafeClone();
    FApplicationVariables->SetParentNamespace(FEnvironmentVariables);
    FApplicationVariables->SetMessageChannel(FVariableMessageChannel);

    if (FProject) {
        FProject->GetVariables()->SetParentNamespace(FApplicationVariables);
        FProject->GetVariables()->SetProject(FProject);
        SetProjectApplicationVars(FProject->GetFileName());
    }
}

void TJQApplication::DropVariableNameSpaces()
{
    // Both fields are emptied first. Only an environment of its own loses its channel here, as a
    // shared one is still in use by its owner.
    if (const auto environment = std::exchange(FEnvironmentVariables, nullptr); environment && FOwnsEnvironment)
        environment->SetMessageChannel(nullptr);
    if (const auto application = std::exchange(FApplicationVariables, nullptr))
        application->SetParentNamespace(nullptr);
}

TRef<IVariableNameSpace> TJQApplication::GetVariableNameSpace() const
{
    // Without a project this falls back to the application variables, which are null once the
    // project has been closed, so callers test the result.
    return FProject ? FProject->GetVariables() : FApplicationVariables;
}

void TJQApplication::SetProjectApplicationVars(const QString& fileName)
{
    // Default and current value are set together, so that the two agree.
    const auto set = [this](const QString& name, const QString& value) {
        SetApplicationVariableDefaultValue(name, value);
        SetApplicationVariable(name, value);
    };
    const QString name = ExtractFileName(fileName);
    const QString extension = ExtractFileExt(fileName);
    // For "Demo.xml" with the extension ".xml", the match is at 4 and 4 characters go, leaving
    // "Demo". An empty extension matches at 0 with length 0, so the name stays whole.
    const QString stem = QString(name).remove(name.indexOf(extension), extension.size());

    set("OVPROJECT", fileName);
    // Two prefixes with four endings give eight variables: PROJECTDIR and OVPROJECTDIR, for
    // instance, hold the same folder.
    for (const QString& prefix : {u"PROJECT"_s, u"OVPROJECT"_s}) {
        set(prefix + "DIR", ExtractFileDir(fileName));
        set(prefix + "FILENAME", name);
        set(prefix + "FILE", stem);
        set(prefix + "EXT", extension);
    }
}

void TJQApplication::SetApplicationVariable(const QString& name, const TVariant& value)
{
    if (FApplicationVariables && FApplicationVariables->ContainsVariable(name))
        FApplicationVariables->SetVariableValue(name, value);
}

void TJQApplication::SetApplicationVariableDefaultValue(const QString& name, const QString& text)
{
    if (const auto variable = FApplicationVariables ? FApplicationVariables->GetVariable(name) : nullptr)
        variable->SetDefaultValue(text);
}

// An unknown name and an empty default both give an empty string.
QString TJQApplication::GetVariableDefaultValue(const QString& name) const
{
    const auto variable = FApplicationVariables ? FApplicationVariables->GetVariable(name) : nullptr;
    return variable ? variable->GetDefaultValue() : QString();
}

void TJQApplication::ResetVariables()
{
    ResetLoadedVariables();
    if (FProject)
        FProject->ResetProjectObjects();
}

void TJQApplication::ResetLoadedVariables()
{
    TVariableAntiRecursion antiRecursion;
    if (const auto variables = GetVariableNameSpace())
        variables->ResetVariables(TExpressionExpander::ExpanderFor(FProject), antiRecursion, false);
    if (FProject) {
        // Stored values are loaded after the reset, which would otherwise overwrite them.
        FProject->ProjectInfoLoadPersistentVariables(*FProject->GetVariables());
        FProject->ResetLocalVariables();
    }
}

// Unlike ResetVariables, this leaves the project's local variables alone, though it also reloads
// the stored values and resets the project objects.
void TJQApplication::ResetNonProxyVariables()
{
    TVariableAntiRecursion antiRecursion;
    if (const auto variables = GetVariableNameSpace())
        variables->ResetNonProxyVariables(TExpressionExpander::ExpanderFor(FProject), antiRecursion, true,
                                          {TVariableScope::vtEnvironment});
    if (FProject) {
        FProject->ProjectInfoLoadPersistentVariables(*FProject->GetVariables());
        FProject->ResetProjectObjects();
    }
}

void TJQApplication::ReloadSystemVariables()
{
    if (!FApplicationVariables)
        return;
    TCoreGlobalVariableNamespaceManager::Service()->ReloadSystemVariables(*FApplicationVariables);
    // The fresh clones know of no project.
    SetProjectApplicationVars(FFileName);
}

QString TJQApplication::ExpandExpression(const QString& text, const TRef<IVariableNameSpace>& variables,
                                         bool raiseExceptions)
{
    return TExpressionExpander::ExpandExpressionDefault(FProject, variables, text, raiseExceptions);
}

QString TJQApplication::ExpandExpression(const QString& text, bool raiseExceptions) const
{
    return TExpressionExpander::ExpandExpression(FProject, GetVariableNameSpace(), text, raiseExceptions);
}

} // namespace Quillax
