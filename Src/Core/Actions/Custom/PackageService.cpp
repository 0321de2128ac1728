#include "Core/Actions/Custom/PackageService.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Core/Actions/Custom/UserOptionsObject.h"
#include "Core/Object/IoC.h"
#include "Core/Options/OptionsService.h"
#include "Core/ProjectObjects/PropertySets/PropertySetService.h"
#include "Core/Utils/Bitmap.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"
#include "Platform/System/Settings.h"

namespace Quillax {

using enum TPackageErrorReason;

std::array<const TClassInfo*, 4> CustomActionClasses{};

namespace {

/// Retired type IDs, and those that have replaced them.
constexpr std::pair<QStringView, QStringView> ActionTypeAliases[] = {
    {u"{297A4EA8-D222-452B-8757-BBC55790FE20}", u"{C6516A51-70C0-4193-A8D8-6A3BFF720BE5}"},
    {u"{5E1D04BC-74AE-491A-8EBB-D430FFB3AE65}", u"{BD20ECE9-6FDE-4B6F-B22D-B3022535B108}"},
    {u"{5F325C43-4F27-4318-82DB-42F2F5035A68}", u"{C518E522-0427-4547-98E8-5BAA16E9F6D1}"},
    {u"{474555C8-07CE-493D-829F-BBC0EA8197A0}", u"{41DA050E-53DA-4D2C-AA0A-8436116A7CCB}"},
    {u"{5E5CA468-F7D9-452A-9829-ECECBC3B52CC}", u"{662542CC-9F40-4CE2-88E8-030F459BDD54}"},
    {u"{75D47EA0-3937-4792-8C72-B97BE97FC434}", u"{2AF3CFD0-3F53-4A91-A8C7-E9AB96CA84E0}"},
    {u"{BF737FB0-F86A-40C1-AEB6-2E7E16130FE0}", u"{AE963552-0AE8-4A4D-A924-42369BD486F5}"},
};

bool IsPackageFile(const QString& fileName)
{
    return MatchText(ExtractFileExt(fileName), {u".pkg", u".pkgx"});
}

QStringList PackageFilesIn(const QString& folder)
{
    QStringList files;
    if (folder.isEmpty() || !DirectoryExists(folder))
        return files;
    if (const auto listing = TFolder::Open(folder))
        for (const TFolderEntry& entry : listing->Entries())
            if (entry.IsFile() && IsPackageFile(entry.Name))
                files.append(ExpandFileName(listing->PathOf(entry).Text()));
    return files;
}

std::optional<TIcon> IconOf(const QString& text)
{
    TBitmap bitmap;
    try {
        TBitmapUtils::SetBitmapFromString(text, bitmap);
    } catch (const EInvalidGraphic&) {
        bitmap = TBitmap::Blank(16, 16);
    }
    return TIcon::FromBytes(bitmap.Bytes());
}

/// False while the definition's kind has no class.
bool RegisterActionType(const IJQUserActionDef& action, const QString& packageFile)
{
    const TClassInfo* actionClass = CustomActionClasses[int(action.GetActionImplType())];
    if (actionClass)
        ActionService()->RegisterCustomAction({action.ActionName, action.Category, packageFile, actionClass,
                                               IconOf(action.IconString), action.ActionID, action.SerializeAs,
                                               action.SearchKeyWords});
    return actionClass != nullptr;
}

void LoadAssociatedLibrary(const QString& fileName, bool isIDE)
{
    const auto context = NewPackageLoadContext(isIDE);
    if (CorePackageLoaderService()->LoadPackage(fileName, *context) == TPackageLoadResult::NotRegistered)
        throw Exception("An unknown error occured.");
}

/// Tells the registry's observers that many types come or go.
auto RegistryUpdate()
{
    const auto registry = ActionService();
    registry->BeginUpdate();
    return TFinally([registry] { registry->EndUpdate(); });
}

} // namespace

TRef<IJQCustomActionServices> TCoreCustomActions::Services()
{
    return TCoreIoC::Resolve<IJQCustomActionServices>();
}

// ----- Loading

bool TJQCustomActionServices::LoadBatch(const std::function<void()>& load)
{
    const auto update = RegistryUpdate();
    const int errorsBefore = FLoadErrorCount;
    FLoaded = true;
    load();
    return FLoadErrorCount == errorsBefore;
}

bool TJQCustomActionServices::LoadPackages(const QString& folder, bool isIDE, bool verbose, const QString& exclusive)
{
    return LoadBatch([&] {
        if (exclusive.isEmpty())
            return LoadKnownAndNewPackages(folder, isIDE, verbose);
        TPackageList listed;
        listed.LoadFromCommaDelimitedList(exclusive);
        for (const TPackageList::TEntry& entry : listed.Entries)
            LoadListedFile(entry.Name, entry.Name, isIDE, verbose);
    });
}

bool TJQCustomActionServices::LoadPackagesOfFolder(const QString& folder, bool isIDE)
{
    return LoadBatch([&] {
        for (const QString& file : PackageFilesIn(folder))
            LoadListedFile(file, {}, isIDE, true);
    });
}

void TJQCustomActionServices::LoadKnownAndNewPackages(const QString& folder, bool isIDE, bool verbose)
{
    const auto known = GetPackagesList();
    known->LoadFromOptions();
    bool hasChanged = false;
    for (int index = 0; index < known->GetCount(); ++index) {
        if (known->GetPackageEnabled(index) &&
            !LoadListedFile(known->GetPackageFile(index), known->GetPackageDescription(index), isIDE, verbose)) {
            known->RemoveKnownPackage(index--);
            hasChanged = true;
        }
    }

    for (const QString& file : PackageFilesIn(folder)) {
        if (known->IsKnownPackage(file) || known->IsRemovedActionDefPackage(file))
            continue;
        Feedback("Loading new package from " + file + "...");
        if (const TPackage package = LoadPackageFile(file, isIDE)) {
            known->AddKnownPackage(file, package->Name, true);
            hasChanged = true;
        }
    }

    try {
        if (hasChanged)
            known->SaveToOptions();
    } catch (const std::exception& error) {
        // An ordinary user may not write the machine's options, and finds the packages again next time.
        Feedback("The list of packages could not be saved : " + MessageOf(error));
    }
}

bool TJQCustomActionServices::LoadListedFile(const QString& fileName, const QString& displayName, bool isIDE,
                                             bool verbose)
{
    if (!IsPackageFile(fileName))
        return true;
    if (!FileExists(fileName)) {
        Report({erCustomErrorMessage, fileName,
                "WARNING : Package file " + fileName +
                    " not found. This package has been removed from the Package Manager."});
        // No entry is dropped unless the user has been told.
        return !FErrorCallback;
    }
    Feedback("Loading : " + (verbose ? fileName : displayName + "..."));
    LoadPackageFile(fileName, isIDE, displayName);
    return true;
}

auto TJQCustomActionServices::LoadPackageFile(const QString& fileName, bool isIDE, const QString& displayName)
    -> TPackage
{
    const auto package = Create<TJQUserActionPackageDef>();
    std::optional<TProblem> problem;
    try {
        if (QString error; package->LoadFromFile(fileName, error))
            problem = RegisterPackage(package, isIDE, displayName);
        else
            problem = {erLoadingError, fileName, error};
    } catch (const std::exception& error) {
        problem = {erLoadingError, fileName, MessageOf(error)};
    }
    if (problem)
        Report(*problem);
    return problem ? nullptr : package;
}

TRef<IJQUserActionPackageDef> TJQCustomActionServices::LoadPackageFromStream(TStream& stream, const QString& fileName,
                                                                             bool isIDE)
{
    const auto package = Create<TJQUserActionPackageDef>();
    if (QString error; !package->LoadFromStreamWithFileName(fileName, stream, {}, error))
        return nullptr;
    const auto problem = RegisterPackage(package, isIDE, {});
    if (problem)
        Report(*problem);
    return problem ? nullptr : package;
}

TRef<IJQUserActionPackageDef>
TJQCustomActionServices::LoadEncryptedPackageFromStream(TStream& stream, const QString& fileName, bool isIDE)
{
    stream.SetPosition(0);
    TMemoryStream plain(TCryptoUtils::DecryptBytes(stream.ReadToEnd(), Settings().PackageKey));
    return LoadPackageFromStream(plain, fileName, isIDE);
}

// ----- Registering

auto TJQCustomActionServices::RegisterPackage(const TPackage& package, bool isIDE, const QString& displayName)
    -> std::optional<TProblem>
{
    const QString& fileName = package->FileName;
    if (!FindPackage(fileName))
        FPackages.push_back(package);
    try {
        if (!package->AssociatedBPL.isEmpty())
            LoadAssociatedLibrary(package->AssociatedBPL, isIDE);
    } catch (const std::exception& error) {
        return TProblem{erLoadingError, fileName, "Package associated BPL could not be loaded: " + MessageOf(error)};
    }

    for (const auto& propertySet : package->PropertySets)
        TPropertySetServices::TypeRegistry()->RegisterUserPropertySetDef(propertySet);

    bool hasActionTypes = false;
    for (const auto& action : package->Actions) {
        if (!AddToIndex({package, action}))
            return TProblem{erCustomErrorMessage,
                            {},
                            "WARNING : " + fileName + (displayName.isEmpty() ? QString() : " (" + displayName + ")") +
                                " contains actions which are already loaded. The duplicate actions will not be loaded. "
                                "To rectify, go to Tools -> Package Manager and check for duplicate files."};
        hasActionTypes = RegisterActionType(*action, fileName) || hasActionTypes;
    }
    if (hasActionTypes)
        RegisterOptions(package);
    return {};
}

bool TJQCustomActionServices::AddToIndex(const TActionEntry& entry)
{
    const std::lock_guard lock(FIndexMutex);
    return FActionIndex.emplace(entry.Definition->ActionID, entry).second;
}

void TJQCustomActionServices::RegisterOptions(const TPackage& package)
{
    const IJQUserOptionsDef& options = *package->Options;
    if (options.Properties.IsEmpty() && options.OptionPages.IsEmpty())
        return;
    {
        const std::lock_guard lock(FIndexMutex);
        FOptionIndex.emplace(options.OptionGUID, package);
    }
    OptionsService()->RegisterCustomOptions(TJQUserOptionsObject::StaticClassInfo(), options.OptionGUID,
                                            TJQUserOptionsObject::IdentityOf(options), IconOf(options.IconString));
}

// ----- Reloading and unloading

bool TJQCustomActionServices::ReloadPackage(const QString& fileName)
{
    const TPackage package = FindPackage(fileName);
    if (!package)
        throw Exception("Package file not loaded : " + fileName);
    const auto status = FindStatus(fileName);
    if (status && package->GetLastLoaded() >= FileTimeToDateTime(status->Modified))
        return true;

    UnloadPackage(fileName);
    if (!status)
        throw Exception("Package file not found : " + fileName);
    return LoadPackageFile(fileName, true) != nullptr;
}

void TJQCustomActionServices::ReloadAllPackages()
{
    QStringList failures;
    const auto update = RegistryUpdate();
    for (const TPackage& package : std::vector(FPackages.rbegin(), FPackages.rend())) {
        const QString fileName = package->FileName;
        try {
            // A name without a folder is that of a stream.
            if (fileName != ExtractFileName(fileName) && !ReloadPackage(fileName))
                failures.append(fileName);
        } catch (const std::exception& error) {
            failures.append(fileName + ": " + MessageOf(error));
        }
    }
    if (!failures.isEmpty())
        throw Exception("The following packages failed to reload:" + CRLF + failures.join(CRLF));
}

bool TJQCustomActionServices::UnloadPackage(const QString& fileName)
{
    const TPackage package = FindPackage(fileName);
    if (!package)
        return false;

    // The index, not the package, says what is this file's: a duplicate lists types that belong to another.
    std::vector<TRef<IJQUserActionDef>> actions;
    {
        const std::lock_guard lock(FIndexMutex);
        for (const auto& [id, entry] : FActionIndex)
            if (entry.Package->FileName == fileName)
                actions.push_back(entry.Definition);
        for (const auto& action : actions)
            FActionIndex.erase(action->ActionID);
        std::erase_if(FOptionIndex, [&](const auto& entry) { return entry.second->FileName == fileName; });
    }
    for (const auto& action : actions)
        ActionService()->UnregisterCustomAction(action->ActionName, action->ActionID);
    std::erase(FPackages, package);
    return true;
}

void TJQCustomActionServices::Clear()
{
    FPackages.clear();
    FErrorCallback = nullptr;
    FFeedbackCallback = nullptr;
    FLoaded = false;
    FLoadErrorCount = 0;
    const std::lock_guard lock(FIndexMutex);
    FActionIndex.clear();
    FOptionIndex.clear();
}

// ----- Looking up

QString TJQCustomActionServices::GetCurrentActionTypeID(const QString& actionTypeID)
{
    for (const auto& [retired, current] : ActionTypeAliases)
        if (SameText(actionTypeID, retired))
            return current.toString();
    return actionTypeID;
}

auto TJQCustomActionServices::FindAction(const QString& actionTypeID) const -> TActionEntry
{
    const std::lock_guard lock(FIndexMutex);
    const auto found = FActionIndex.find(GetCurrentActionTypeID(actionTypeID));
    return found == FActionIndex.end() ? TActionEntry() : found->second;
}

TRef<IJQUserActionDef> TJQCustomActionServices::GetActionDef(const QString& actionTypeID) const
{
    return FindAction(actionTypeID).Definition;
}

TRef<IJQUserActionPackageDef> TJQCustomActionServices::GetActionPackageDef(const QString& actionTypeID) const
{
    return FindAction(actionTypeID).Package;
}

TRef<IJQUserActionPackageDef> TJQCustomActionServices::GetOptionsPackageDef(const QString& optionTypeID) const
{
    const std::lock_guard lock(FIndexMutex);
    const auto found = FOptionIndex.find(optionTypeID);
    return found == FOptionIndex.end() ? nullptr : found->second;
}

TRef<IJQUserOptionsDef> TJQCustomActionServices::GetOptionsDef(const QString& optionTypeID) const
{
    const TPackage package = GetOptionsPackageDef(optionTypeID);
    return package ? package->Options : nullptr;
}

int TJQCustomActionServices::GetActionTypeCount() const
{
    const std::lock_guard lock(FIndexMutex);
    return int(FActionIndex.size());
}

auto TJQCustomActionServices::FindPackage(const QString& fileName) const -> TPackage
{
    const auto found = std::ranges::find(FPackages, fileName, &IJQUserActionPackageDef::FileName);
    return found == FPackages.end() ? nullptr : *found;
}

void TJQCustomActionServices::Report(const TProblem& problem)
{
    ++FLoadErrorCount;
    if (FErrorCallback)
        FErrorCallback(problem.Reason, problem.Package, problem.Text);
}

void TJQCustomActionServices::Feedback(const QString& message) const
{
    if (FFeedbackCallback)
        FFeedbackCallback(message);
}

} // namespace Quillax
