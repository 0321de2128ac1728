#include "Core/Application/PackageLoader.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageIndex.h"
#include "Core/Application/PackagesList.h"
#include "Core/Object/DeferredRegistrations.h"
#include "Core/Variables/GlobalNamespaceManager.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/SharedLibrary.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TPackageErrorReason;

namespace {

class TPackageLoadContext : public TObject, public IPackageLoadContext {
public:
    explicit TPackageLoadContext(bool isIDE) : FIsIDE(isIDE) {}

    bool GetIsIDE() const override { return FIsIDE; }

    void AddSystemVariable(const QString& name, const QString& defaultValue, const QString& comment) override
    {
        SystemVariables()->AddSystemVariable(name, "System", TVariableType::btVariant, defaultValue, comment);
    }

    bool IsSystemVariableDefined(const QString& name) const override
    {
        return SystemVariables()->IsVariableDefined(name);
    }

private:
    static TRef<IVariableNameSpace> SystemVariables()
    {
        return TCoreGlobalVariableNamespaceManager::Service()->GetSystemVariableNamespace();
    }

    const bool FIsIDE;
};

TRef<TSharedLibrary> OpenLibrary(const QString& file)
{
    try {
        // A shipped package was linked against this core, which the linker checks defines all it needs.
        const auto binding =
            IsShippedPackage(file) ? TSharedLibrary::TBinding::OnFirstCall : TSharedLibrary::TBinding::Now;
        return std::make_shared<TSharedLibrary>(ExpandPackagePath(file), TSharedLibrary::TSymbols::Local, binding);
    } catch (const ELibraryError& error) {
        throw EPackageError(Format("Can't load package %s. %s", file, error.Message()));
    }
}

/// Null for a library that has nothing to register.
TRef<TSharedLibrary> LoadAndRegister(const QString& file, IPackageLoadContext& context)
{
    const auto library = OpenLibrary(file);
    const auto initialize = library->Find<void()>("Initialize");
    if (!initialize)
        throw EPackageError(Format("Invalid package file '%s'", library->Path()));
    initialize();

    ActionService()->SetCurrentPackage(file);
    const auto registerPackage = library->Find<void(IPackageLoadContext&)>("JQRegister");
    if (!registerPackage)
        return nullptr;
    registerPackage(context);
    return library;
}

QString DescriptionOr(const TPackageList::TEntry& entry, const QString& whenEmpty)
{
    const QString description = entry.Description.value_or(entry.Name);
    return description.isEmpty() ? whenEmpty : description;
}

} // namespace

TRef<IPackageLoadContext> NewPackageLoadContext(bool isIDE)
{
    return Create<TPackageLoadContext>(isIDE);
}

TCorePackageLoaderService::~TCorePackageLoaderService()
{
    const TFinally unload([this] { TCorePackageLoaderService::UnloadPackages(); });
}

bool TCorePackageLoaderService::LoadPackages(bool isIDE, bool showFileNames, const QString& exclusive,
                                             const TPackageLoadFeedbackProc& feedback)
{
    const auto context = NewPackageLoadContext(isIDE);
    if (exclusive.isEmpty())
        AddEnabledPackages();
    else
        FKnownPackages.LoadFromCommaDelimitedList(exclusive);

    TNameSet fileNames;
    // The deferral that waits already loads all of them.
    const bool isWaiting = !FDeferred.empty();
    // By index and by value, since a package may load another while it registers.
    for (std::size_t index = 0, count = FKnownPackages.Entries.size(); index < count; ++index) {
        const TPackageList::TEntry entry = FKnownPackages.Entries[index];
        if (!SameText(ExtractFileExt(entry.Name), ".bpl"))
            continue;
        const QString description = DescriptionOr(entry, entry.Name);
        FKnownPackageDescriptions.append(description);

        if (!fileNames.insert(ExtractFileName(entry.Name)).second || entry.Module || IsDeferred(index)) {
            Report(erAlreadyLoaded, Format("%s (%s)", entry.Name, DescriptionOr(entry, " - No Description - ")), {});
            continue;
        }
        if (feedback)
            feedback("Loading  : " + (showFileNames ? entry.Name : description + "..."));
        // What a shipped package registers for a host that is no studio is only found by looking it up: its actions,
        // stored classes, options and script constants. So it can wait for the first look-up that its index of names
        // says it may answer. A missing file is reported now, as a library that fails to load is.
        if (!isIDE && IsShippedPackage(entry.Name) && FileExists(ExpandPackagePath(entry.Name)))
            FDeferred.push_back({index});
        else
            TryLoadEntry(index, *context);
    }
    if (feedback)
        feedback({});
    ActionService()->SetCurrentPackage({});
    if (!isWaiting && !FDeferred.empty())
        DeferRegistrations([this](const std::optional<TRegisteredName>& name) { return LoadDeferredPackages(name); });
    return true;
}

bool TCorePackageLoaderService::IsDeferred(std::size_t index) const
{
    return std::ranges::find(FDeferred, index, &TDeferredPackage::Index) != FDeferred.end();
}

void TCorePackageLoaderService::TryLoadEntry(std::size_t index, IPackageLoadContext& context)
{
    try {
        LoadEntry(index, context);
    } catch (const std::exception& error) {
        Report(erLoadingError, FKnownPackages.Entries[index].Name, MessageOf(error));
    }
}

bool TCorePackageLoaderService::LoadDeferredPackages(const std::optional<TRegisteredName>& name)
{
    // Those before the last that may hold the name load too, so that all register in the order of the list.
    const std::size_t count = name ? DeferredCountFor(*name) : FDeferred.size();
    if (count == 0)
        return !FDeferred.empty();
    const std::vector<TDeferredPackage> loading(FDeferred.begin(), FDeferred.begin() + std::ptrdiff_t(count));
    FDeferred.erase(FDeferred.begin(), FDeferred.begin() + std::ptrdiff_t(count));

    // The look-up that brought us here may come while user-defined types register on behalf of their package.
    const QString current = ActionService()->GetCurrentPackage();
    const TFinally restore([&] { ActionService()->SetCurrentPackage(current); });
    const auto context = NewPackageLoadContext(false);
    for (const TDeferredPackage& package : loading)
        TryLoadEntry(package.Index, *context);
    return !FDeferred.empty();
}

std::size_t TCorePackageLoaderService::DeferredCountFor(const TRegisteredName& name)
{
    std::size_t count = 0;
    for (std::size_t position = 0; position < FDeferred.size(); ++position) {
        TDeferredPackage& package = FDeferred[position];
        if (!package.IsIndexRead) {
            package.Names = TPackageIndex::Read(ExpandPackagePath(FKnownPackages.Entries[package.Index].Name));
            package.IsIndexRead = true;
        }
        // A package without a valid index may hold anything.
        if (!package.Names || package.Names->Holds(name))
            count = position + 1;
    }
    return count;
}

void TCorePackageLoaderService::AddEnabledPackages()
{
    const auto list = GetPackagesList();
    list->LoadFromOptions();
    for (int index = 0; index < list->GetCount(); ++index)
        if (list->GetPackageEnabled(index))
            FKnownPackages.Entries.push_back({list->GetPackageFile(index), list->GetPackageDescription(index), {}});
}

TPackageLoadResult TCorePackageLoaderService::LoadPackage(const QString& file, IPackageLoadContext& context)
{
    const QString path = ExpandPackagePath(file);
    const auto deferred = std::ranges::find_if(FDeferred, [&](const TDeferredPackage& package) {
        return SameText(ExpandPackagePath(FKnownPackages.Entries[package.Index].Name), path);
    });
    std::size_t index = FKnownPackages.Entries.size();
    if (deferred != FDeferred.end()) {
        index = deferred->Index;
        FDeferred.erase(deferred);
    } else if (FKnownPackages.PackageInList(file, true) || FKnownPackages.PackageInList(path, true)) {
        return TPackageLoadResult::AlreadyLoaded;
    } else {
        FKnownPackages.Entries.push_back({file, ExtractFileName(file), {}});
    }
    LoadEntry(index, context);
    return FKnownPackages.Entries[index].Module ? TPackageLoadResult::Loaded : TPackageLoadResult::NotRegistered;
}

void TCorePackageLoaderService::LoadEntry(std::size_t index, IPackageLoadContext& context)
{
    const QString file = FKnownPackages.Entries[index].Name;
    auto library = LoadAndRegister(file, context);
    FKnownPackages.Entries[index].Module = std::move(library);
}

void TCorePackageLoaderService::Report(TPackageErrorReason reason, const QString& package, const QString& error) const
{
    if (FErrorCallback)
        FErrorCallback(reason, package, error);
}

bool TCorePackageLoaderService::IsPackageLoaded(const QString& name) const
{
    CompleteDeferredRegistrations();
    return FKnownPackages.PackageInList(name, true) || FDynamicallyLoadedPackages.PackageInList(name, true);
}

void TCorePackageLoaderService::UnloadPackages()
{
    if (!FDeferred.empty())
        DropDeferredRegistrations();
    FDeferred.clear();
    UnloadPackageList(FKnownPackages);
    UnloadPackageList(FDynamicallyLoadedPackages);
}

void TCorePackageLoaderService::UnloadPackageList(TPackageList& list)
{
    for (auto& entry : list.Entries) {
        const auto library = std::exchange(entry.Module, nullptr);
        if (const auto finalize = library ? library->Find<void()>("Finalize") : nullptr)
            finalize();
    }
}

} // namespace Quillax
