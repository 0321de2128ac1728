/*
 * Loads a project together with its log, side files and action data, and saves them again.
 * LoadProject drives one direction: ReadProject fills FProject and FFileName, and only then can
 * the log be opened and the side files be found, since both go by those names. SaveProject drives
 * the other: it writes the project file first, optionally moves the application over to the new
 * name, and then saves the side files under whatever name the project has by then. Failures travel
 * as exceptions, except for debugging information, which may fail to load without stopping the
 * project.
 */
#include "Core/Application/Application.h"

#include "Core/Application/ActionSideData.h"
#include "Core/Interfaces/Project.h"
#include "Core/Logging/ArchiveDB.h"
#include "Core/Logging/LogUtils.h"
#include "Core/Project/DebuggingInfo.h"
#include "Core/Project/Files/ProjectReader.h"
#include "Core/Project/Files/ProjectWriter.h"
#include "Core/Project/Files/Version1Import.h"
#include "Core/Serialization/ZQXML.h"
#include "Core/Utils/FileMutex.h"
#include "Core/Variables/GlobalNamespaceManager.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

namespace {

// The list holds two extensions for each version, so halving the index gives the version: ".ovz2"
// is at index 3, 3 / 2 is 1, and the result is the version one after ov1. This needs the
// enumerators from ov1 on to be consecutive and in the order of the list. An extension that is not
// listed, or none at all, counts as the current version.
TProjectFileVersion VersionOfFile(const QString& fileName)
{
    const int index = IndexText(ExtractFileExt(fileName),
                                {u".ovp", u".ovz", u".ovp2", u".ovz2", u".ovp3", u".ovz3", u".ovp4", u".ovz4"});
    return index < 0 ? cCurrentProjectFileVersion : TProjectFileVersion(int(TProjectFileVersion::ov1) + index / 2);
}

// Adds to an error what was being saved and for which project. Only Exception and its descendants
// are reworded; anything else passes through as it is.
void SaveSideFile(const IJQProject& project, const QString& content, const std::function<void()>& save)
{
    try {
        save();
    } catch (const Exception& error) {
        throw Exception("Unable to save " + content + ": " + project.GetFileName() + " : " + error.Message());
    }
}

/// Before the project is read, a guess from its expanded name: older versions and a temporary log get a new file each
/// time, and the others one where their log is missing beside them.
bool MayCreateLogFile(const QString& projectPath, bool isTemporary)
{
    if (isTemporary || VersionOfFile(projectPath) != cCurrentProjectFileVersion)
        return true;
    return !FileExists(LogFileBeside(projectPath, ".log5"));
}

} // namespace

TProjectFileVersion TJQApplication::GetProjectFileVersion() const
{
    return VersionOfFile(FFileName);
}

QString TJQApplication::ConvertJQ1Project(const QString& source)
{
    return Quillax::ConvertJQ1Project(source);
}

// ----- Loading

bool TJQApplication::LoadProject(const QString& fileName, TProjectLogMode logMode,
                                 const TRef<IJQApplicationInstance>& parent, bool hookNamespace,
                                 const TDBProgressCallback& progress)
{
    if (!FileExists(fileName))
        throw Exception("File : " + fileName + " - does not exist!");
    FProjectIsReadOnly = StatusOf(fileName).IsReadOnly();
    FUseTemporaryLogFile = logMode == TProjectLogMode::UseTemp;
    // Made while the project is read. An included project writes into the log of the one that includes it.
    const QString path = ExpandFileName(fileName);
    // An included project has a parent and so prepares no tables of its own.
    const bool wantsLog = FUseLogFile && !parent && !FDisableSaveLogtoArchive && logMode != TProjectLogMode::DontLoad;
    if (wantsLog && MayCreateLogFile(path, FUseTemporaryLogFile))
        PrepareLogTables();

    // From here on FFileName is the expanded path, from which OpenProjectLog derives the log's
    // name.
    const TProjectFileVersion version = ReadProject(path, parent, hookNamespace);
    // Switched off only after the project has been read, so a load that fails in ReadProject
    // leaves FUseLogFile as it was.
    if (FDisableSaveLogtoArchive || logMode == TProjectLogMode::DontLoad)
        FUseLogFile = false;
    if (FUseLogFile && FLogFile)
        OpenProjectLog(version, logMode, progress);

    LoadSideFiles(version < cCurrentProjectFileVersion);
    LoadActionSideData(*FProject);
    return true;
}

// The whole body is a try block, so an Exception from any step reaches the caller as
// EJQProjectLoadException with the same message. FProjectLoaded is false from the moment the new
// project is in place until the check for custom actions has passed. A failure in between leaves
// it false, although FProject and FFileName already belong to the new project.
TProjectFileVersion TJQApplication::ReadProject(const QString& fileName, const TRef<IJQApplicationInstance>& parent,
                                                bool hookNamespace)
try {
    const auto reader = TProjectReaderFactory::CreateReader(fileName);
    {
        // The inner block ends the mutex's life as soon as the file is read. LoadSideFiles
        // acquires one of its own for the same name later.
        TFileMutex mutex;
        mutex.Acquire(fileName);
        FProject = reader->LoadFromFile(fileName);
    }
    FProjectLoaded = false;
    FFileName = fileName;
    FProject->SetModified(reader->GetIsModified());
    FProject->SetFileName(fileName);
    FProject->ProjectDebuggingInfo().SetProjectFilename(fileName);
    SetParentApplication(parent, hookNamespace);
    // A host that will not run a project with actions missing means the included ones too.
    if (parent && !FJQAPDefnNotFoundProc)
        FJQAPDefnNotFoundProc = parent->GetJQAPDefnNotFoundProc();
    // Must follow the takeover of the parent's handler, or an included project would be checked
    // without it.
    CheckForCustomActionsMissingDefn(*FProject, FJQAPDefnNotFoundProc);
    FProjectLoaded = true;
    return reader->GetProjectVersion();
} catch (const Exception& error) {
    throw EJQProjectLoadException(error.Message());
}

// Reads the side files again without upgrading them. A project that has no file name yet has none
// to read.
void TJQApplication::LoadProjectInfo()
{
    if (!Project().GetFileName().isEmpty())
        LoadSideFiles(false);
}

// One mutex on the project's name covers both reads. An error in the project information reaches
// the caller.
void TJQApplication::LoadSideFiles(bool attemptToUpgrade)
{
    TFileMutex mutex;
    mutex.Acquire(FProject->GetFileName());
    FProject->LoadProjectInfo(attemptToUpgrade);
    try {
        FProject->ProjectDebuggingInfo().Load();
    } catch (const std::exception&) {
        // Breakpoints are not worth refusing the project for.
    }
}

// ----- Saving

bool TJQApplication::SaveProject(const QString& fileName, bool attachToNewProject)
{
    // A save that is started while another is running returns false at once. The guard below is
    // created after this test, so that such a nested call does not clear the flag of the outer
    // save.
    if (std::exchange(FSaving, true))
        return false;
    const TFinally done([this] { FSaving = false; });

    IJQProject& project = Project();
    TProjectWriterFactory::CreateWriter(fileName)->WriteToFile(project, fileName, GetDefaultFileEncoding());
    // Reached only when the writer has not thrown, so a failed save leaves the flag alone.
    FProjectIsReadOnly = false;
    project.ProjectInfoSavePersistentVariables(*project.GetVariables());
    // Has to come before the side files are saved, because they go by the project's name. Without
    // attaching, the project keeps its old name, and they are saved under that one.
    if (attachToNewProject)
        AttachTo(ExpandFileName(fileName));

    SaveActionSideData(project);
    SaveProjectInfo();
    SaveProjectDebuggingInfo();
    return true;
}

// MoveLogBeside compares the new name with FFileName, so it must run before FFileName changes.
// When it throws, the application and the project still have their old name, though the project
// file itself is already written.
void TJQApplication::AttachTo(const QString& fileName)
{
    MoveLogBeside(fileName);
    FFileName = fileName;
    FProject->SetFileName(fileName);
    SetProjectApplicationVars(fileName);
}

void TJQApplication::SaveProjectInfo()
{
    if (Project().GetFileName().isEmpty())
        return;
    // Before the save, so that the information written includes the latest run.
    NoteLatestRun();
    SaveSideFile(*FProject, "project information", [this] { FProject->SaveProjectInfo(); });
}

void TJQApplication::SaveProjectDebuggingInfo()
{
    if (FProject->GetFileName().isEmpty())
        return;
    IProjectDebuggingInfo& info = FProject->ProjectDebuggingInfo();
    // Given the project's present name first, since AttachTo may just have changed it.
    info.SetProjectFilename(FProject->GetFileName());
    SaveSideFile(*FProject, "project debugging information", [&] { info.Save(); });
}

// The project is the root object, and the variables follow it on request. The name set here stays
// on the project after the export.
TXmlDocument TJQApplication::ExportProjectAsXML(bool includeEnvirVars, bool includeSystemVars)
{
    Project().SetName(ExtractFileName(FFileName));
    TZQXMLWriter writer;
    if (!writer.WriteRootObject(Supports<ISerializable>(FProject.get())))
        throw Exception(writer.GetErrorString());
    if (includeEnvirVars) {
        // Reloaded just before writing, so the export shows the environment of this moment and not
        // an earlier one.
        TCoreGlobalVariableNamespaceManager::Service()->ReloadEnvironmentVariables(*FEnvironmentVariables);
        writer.WriteObject(*FEnvironmentVariables);
    }
    if (includeSystemVars)
        writer.WriteObject(*FApplicationVariables);
    return writer.GetXMLDocument();
}

} // namespace Quillax
