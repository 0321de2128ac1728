#pragma once

#include "Core/Actions/Custom/Definitions/Types.h"
#include "Core/Interfaces/Packages.h"
#include "Platform/Text/Text.h"

#include <mutex>

namespace Quillax {

class TStream;
using IJQUserActionDef = class TJQUserActionDef;
using IJQUserActionPackageDef = class TJQUserActionPackageDef;
using IJQUserOptionsDef = class TJQUserOptionsDef;

/// The class of the actions of each `TJQUserActionImplType`. While a kind has none, its types are not registered.
extern std::array<const TClassInfo*, 4> CustomActionClasses;

/// Owns the loaded action packages, and registers what they define. One thread loads and unloads, any may look up.
class TJQCustomActionServices : public TObject {
public:
    /// Loads the enabled packages of the known list, then those in `folder` that are new, which join the list. With
    /// `exclusive` ("a.pkg;b.pkgx") it loads only those. Problems go to the error callback and make the answer false.
    bool LoadPackages(const QString& folder, bool isIDE, bool verbose = false, const QString& exclusive = {});
    /// Only the packages in that folder; the known list is left alone.
    bool LoadPackagesOfFolder(const QString& folder, bool isIDE);
    /// Null when the stream is no package, or the package could not be registered.
    TRef<IJQUserActionPackageDef> LoadPackageFromStream(TStream& stream, const QString& fileName, bool isIDE);
    TRef<IJQUserActionPackageDef> LoadEncryptedPackageFromStream(TStream& stream, const QString& fileName, bool isIDE);

    /// Does nothing when the file is no newer than the package. Existing actions follow with `ReloadFromActionDef`.
    bool ReloadPackage(const QString& fileName);
    /// Raises, after trying them all, when any failed.
    void ReloadAllPackages();
    /// False when it is not loaded. Its kinds of property set and its options stay registered.
    bool UnloadPackage(const QString& fileName);
    /// Forgets the packages and the callbacks.
    void Clear();

    /// IDs ignore case. These give null for one that no package has.
    TRef<IJQUserActionDef> GetActionDef(const QString& actionTypeID) const;
    TRef<IJQUserActionPackageDef> GetActionPackageDef(const QString& actionTypeID) const;
    TRef<IJQUserOptionsDef> GetOptionsDef(const QString& optionTypeID) const;
    TRef<IJQUserActionPackageDef> GetOptionsPackageDef(const QString& optionTypeID) const;
    /// The ID that has replaced a retired one; any other as it is.
    static QString GetCurrentActionTypeID(const QString& actionTypeID);
    int GetActionTypeCount() const;

    /// Whether packages have been asked for, and the number of problems since.
    bool GetLoaded() const { return FLoaded; }
    int GetLoadErrorCount() const { return FLoadErrorCount; }
    void SetPackageErrorCallback(TPackageLoadErrorCallback callback) { FErrorCallback = std::move(callback); }
    void SetPackageFeedbackCallback(TPackageLoadFeedbackProc callback) { FFeedbackCallback = std::move(callback); }

private:
    using TPackage = TRef<IJQUserActionPackageDef>;
    struct TActionEntry {
        TPackage Package;
        TRef<IJQUserActionDef> Definition;
    };
    struct TProblem {
        TPackageErrorReason Reason;
        QString Package;
        QString Text;
    };

    bool LoadBatch(const std::function<void()>& load);
    void LoadKnownAndNewPackages(const QString& folder, bool isIDE, bool verbose);
    /// False when it is a package file that does not exist, and that was reported.
    bool LoadListedFile(const QString& fileName, const QString& displayName, bool isIDE, bool verbose);
    TPackage LoadPackageFile(const QString& fileName, bool isIDE, const QString& displayName = {});
    std::optional<TProblem> RegisterPackage(const TPackage& package, bool isIDE, const QString& displayName);
    void RegisterOptions(const TPackage& package);
    bool AddToIndex(const TActionEntry& entry);
    TActionEntry FindAction(const QString& actionTypeID) const;
    TPackage FindPackage(const QString& fileName) const;
    void Report(const TProblem& problem);
    void Feedback(const QString& message) const;

    std::vector<TPackage> FPackages;
    TPackageLoadErrorCallback FErrorCallback;
    TPackageLoadFeedbackProc FFeedbackCallback;
    bool FLoaded = false;
    int FLoadErrorCount = 0;

    mutable std::mutex FIndexMutex;
    TNameMap<TActionEntry> FActionIndex;
    TNameMap<TPackage> FOptionIndex;
};

using IJQCustomActionServices = TJQCustomActionServices;

struct TCoreCustomActions {
    /// The one service, from the service container.
    static TRef<IJQCustomActionServices> Services();
};

} // namespace Quillax
