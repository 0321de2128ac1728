#pragma once

#include "Core/Application/PackageIndex.h"
#include "Core/Interfaces/Packages.h"

namespace Quillax {

class TCorePackageLoaderService : public TObject, public ICorePackageLoaderService {
public:
    /// Unloads the packages.
    ~TCorePackageLoaderService() override;

    bool LoadPackages(bool isIDE, bool showFileNames, const QString& exclusive,
                      const TPackageLoadFeedbackProc& feedback) override;
    TPackageLoadResult LoadPackage(const QString& file, IPackageLoadContext& context) override;
    bool IsPackageLoaded(const QString& name) const override;
    void UnloadPackages() override;
    void UnloadPackageList(TPackageList& list) override;

    TPackageList& GetKnownPackages() override { return FKnownPackages; }
    const QStringList& GetKnownPackageDescriptions() const override { return FKnownPackageDescriptions; }
    TPackageList& GetDisabledPackages() override { return FDisabledPackages; }
    TPackageList& GetDynamicallyLoadedPackages() override { return FDynamicallyLoadedPackages; }

    TPackageLoadErrorCallback GetErrorCallback() const override { return FErrorCallback; }
    void SetErrorCallback(TPackageLoadErrorCallback callback) override { FErrorCallback = std::move(callback); }

private:
    void AddEnabledPackages();
    void LoadEntry(std::size_t index, IPackageLoadContext& context);
    /// Failures go to the error callback.
    void TryLoadEntry(std::size_t index, IPackageLoadContext& context);
    /// The packages that may hold the name, or all for none; whether any still wait.
    bool LoadDeferredPackages(const std::optional<TRegisteredName>& name);
    /// How many of those that wait, from the first, it takes to register the name.
    std::size_t DeferredCountFor(const TRegisteredName& name);
    bool IsDeferred(std::size_t index) const;
    void Report(TPackageErrorReason reason, const QString& package, const QString& error) const;

    TPackageList FKnownPackages;
    TPackageList FDisabledPackages;
    TPackageList FDynamicallyLoadedPackages;
    /// A shipped package of a host that is no studio, which loads at the first look-up that may need it.
    struct TDeferredPackage {
        std::size_t Index; ///< In the known packages.
        bool IsIndexRead = false;
        std::optional<TPackageIndex> Names;
    };
    std::vector<TDeferredPackage> FDeferred;
    QStringList FKnownPackageDescriptions;
    TPackageLoadErrorCallback FErrorCallback;
};

} // namespace Quillax
