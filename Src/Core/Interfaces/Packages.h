#pragma once

// Action packages: the list of those that the installation knows, and the loader of those that are libraries.

#include "Platform/Base/Exception.h"
#include "Platform/Base/Object.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Quillax {

class TSharedLibrary;

QUILLAX_EXCEPTION(EPackageError, Exception);

/// What a package is told and may ask while it registers.
class IPackageLoadContext : public virtual IInterface {
public:
    /// Whether the host is a studio, which wants pages and editors too.
    virtual bool GetIsIDE() const = 0;
    /// For every project that is opened afterwards.
    virtual void AddSystemVariable(const QString& name, const QString& defaultValue, const QString& comment) = 0;
    virtual bool IsSystemVariableDefined(const QString& name) const = 0;
};

TRef<IPackageLoadContext> NewPackageLoadContext(bool isIDE);

/// The package files that the options name: libraries (".bpl") and definition files (".pkg", ".pkgx"). A relative file
/// lies in the program's folder. Names ignore case, and an index that is out of range raises.
class IJQPackagesList : public virtual IInterface {
public:
    /// Options that have never held a list give the shipped libraries that are installed.
    virtual void LoadFromOptions() = 0;
    virtual void SaveToOptions() const = 0;

    virtual int GetCount() const = 0;
    virtual QString GetPackageFile(int index) const = 0;
    virtual QString GetPackageDescription(int index) const = 0;
    virtual bool GetPackageEnabled(int index) const = 0;
    /// Takes a path or a bare file name; -1 when there is none.
    virtual int KnownPackageIndex(const QString& file) const = 0;
    bool IsKnownPackage(const QString& file) const { return KnownPackageIndex(file) >= 0; }
    virtual bool IsPackageEnabled(const QString& file) const = 0;

    virtual void AddKnownPackage(const QString& file, const QString& description, bool enabled) = 0;
    /// A definition file is remembered as removed, so that it is not found anew in its folder.
    virtual void RemoveKnownPackage(int index) = 0;
    virtual void Clear() = 0;
    /// Adds a file that is not known yet.
    virtual void EnablePackage(const QString& file) = 0;
    virtual void DisablePackage(const QString& file) = 0;

    virtual bool IsRemovedActionDefPackage(const QString& file) const = 0;
    virtual void AddRemovedActionDefPAckage(const QString& file) = 0;
};

/// A new, empty list.
TRef<IJQPackagesList> GetPackagesList();

/// Packages by name, each with its library while that is loaded.
class TPackageList {
public:
    struct TEntry {
        QString Name;
        std::optional<QString> Description;
        TRef<TSharedLibrary> Module;
    };

    std::vector<TEntry> Entries;

    /// Appends the names of a text like "a.bpl;b.bpl".
    void LoadFromCommaDelimitedList(const QString& text);
    /// The first of that name, whatever its case; -1 when there is none.
    int PackageIndex(const QString& name) const;
    bool PackageInList(const QString& name, bool checkLoaded) const;
    void RemovePackage(const QString& name);
};

enum class TPackageErrorReason { erLoadingError, erAlreadyLoaded, erCustomErrorMessage };
enum class TPackageLoadResult { NotRegistered, AlreadyLoaded, Loaded };

using TPackageLoadFeedbackProc = std::function<void(const QString& message)>;
using TPackageLoadErrorCallback =
    std::function<void(TPackageErrorReason reason, const QString& packageName, const QString& error)>;

/// Loads library packages and lets them register. For one thread at a time.
class ICorePackageLoaderService : public virtual IInterface {
public:
    /// Loads the enabled packages of the known list or, instead, those that `exclusive` names ("a.bpl;b.bpl"). Failures
    /// go to the error callback, and the answer is always true.
    virtual bool LoadPackages(bool isIDE, bool showFileNames = false, const QString& exclusive = {},
                              const TPackageLoadFeedbackProc& feedback = {}) = 0;
    /// Failures raise.
    virtual TPackageLoadResult LoadPackage(const QString& file, IPackageLoadContext& context) = 0;
    virtual bool IsPackageLoaded(const QString& name) const = 0;
    /// The entries stay, without their libraries.
    virtual void UnloadPackages() = 0;
    virtual void UnloadPackageList(TPackageList& list) = 0;

    virtual TPackageList& GetKnownPackages() = 0;
    virtual const QStringList& GetKnownPackageDescriptions() const = 0;
    /// These two are the host's to fill.
    virtual TPackageList& GetDisabledPackages() = 0;
    virtual TPackageList& GetDynamicallyLoadedPackages() = 0;

    virtual TPackageLoadErrorCallback GetErrorCallback() const = 0;
    virtual void SetErrorCallback(TPackageLoadErrorCallback callback) = 0;
};

TRef<ICorePackageLoaderService> CorePackageLoaderService();

} // namespace Quillax
