/*
 * Keeps a record of each registered kind of options and builds from these, on first demand, one
 * shared list of loaded objects. Registering either drops that list, so that the next use builds
 * it again, or adds one loaded object to it. The records and the list are shared state under one
 * recursive mutex; where late registrations have to be completed first, that happens before the
 * mutex is taken. The free functions at the end reach the service through the container.
 */
#include "Core/Options/OptionsService.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/Object/DeferredRegistrations.h"
#include "Core/Object/IoC.h"
#include "Core/Utils/Product.h"
#include "Core/Variables/GlobalNamespaceManager.h"
#include "Core/Variables/VariableLists.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

namespace {

/// Works on clones of the two global namespaces, so any thread may use it.
class TOptionStringExpand : public TObject, public IStringExpand {
public:
    QString ExpandString(const QString& text, bool raiseExceptions) const override
    {
        // An empty text skips the cloning of the namespaces. Otherwise the temporary chain lives
        // until the whole expression ends, so both clones outlast the call.
        return text.isEmpty() ? text
                              : TExpressionExpander::ExpandExpression({}, TChain().System, text, raiseExceptions);
    }
    QString ExpandStringWithDefaultValues(const QString& text, bool raiseExceptions) const override
    {
        return TExpressionExpander::ExpandExpressionDefault({}, TChain().System, text, raiseExceptions);
    }
    QStringList GetVariablesList(bool editableVarsOnly, TVariableScopes updatableScopes, bool includeTypeInfo,
                                 TVariableTypes typeFilter) const override
    {
        return ListVariables(TChain().System, editableVarsOnly, updatableScopes, includeTypeInfo, typeFilter);
    }
    QStringList GetVariablesNameDefaultValuePairs() const override
    {
        return ListVariableValues(TChain().System, &IVariable::GetDefaultValue);
    }

private:
    // Each call clones a new pair, so it sees the variables as they are at that moment and shares
    // nothing with other calls. The environment is made first, since the system namespace takes it
    // as its parent.
    struct TChain {
        TChain()
        {
            const auto manager = TCoreGlobalVariableNamespaceManager::Service();
            Environment = manager->GetEnvironmentVariableNamespace()->ThreadSafeClone();
            System = manager->GetSystemVariableNamespace()->ThreadSafeClone();
            System->SetParentNamespace(Environment);
        }

        TRef<IVariableNameSpace> Environment;
        TRef<IVariableNameSpace> System;
    };
};

// "Archivers" and "Zip" give "Archivers\Zip". `AddLoaded` gets the name back by cutting off the
// category's length and one more, here 9 + 1 characters, so the separator must stay a single
// character.
QString RegistrationKey(const QString& category, const QString& name)
{
    return category + '\\' + name;
}

QString RegistrationKey(const TJQOptionsObject& options)
{
    return RegistrationKey(options.GetOptionsCategory(), options.GetOptionsName());
}

TRef<TJQOptionsObject> NewOptions(const TClassInfo& optionsClass)
{
    const auto options = Supports<TJQOptionsObject>(optionsClass.CreateInstance());
    Assert(options != nullptr, "Not a class of options");
    return options;
}

// Options with a type ID learn their ID and then their type here, before the object is handed to a
// caller that loads or lists it. With an empty ID the object keeps the identity that its
// constructor gave it.
TRef<TJQOptionsObject> NewOptions(const TOptionInfo& info)
{
    const auto options = NewOptions(*info.OptionClass);
    if (!info.OptionTypeID.isEmpty()) {
        auto& configure = As<ICustomOptionsObjectConfigure>(*options);
        configure.SetOptionTypeID(info.OptionTypeID);
        configure.SetOptionType(info.OptionType);
    }
    return options;
}

// Outside the studio no icon is sought, so a plain run does not touch the action service here. In
// a studio without that service the package name is empty.
std::optional<TIcon> StudioIcon(const QString& name)
{
    if (!_ISIDE() || name.isEmpty())
        return {};
    const auto actions = TCoreIoC::TryResolve<ICoreActionService>();
    return TIcon::FromResource(actions ? actions->GetCurrentPackage() : QString(), name);
}

} // namespace

void TOptionsService::RegisterOptions(const TClassInfo& optionsClass, const QString& iconName)
{
    // This object serves only to tell its category, name, type and search words; the list gets
    // another one.
    const auto sample = NewOptions(optionsClass);
    const std::lock_guard lock(FMutex);
    // The two keys stay empty, as `Add` keeps neither of them in the record.
    Add({sample->GetOptionsCategory(),
         sample->GetOptionsName(),
         {},
         sample->GetOptionType(),
         {},
         sample->GetSearchKeyWords()},
        optionsClass, {}, StudioIcon(iconName));
    // Options of a package that registers late join the list that the run already uses, with what it changed.
    if (FList && IsCompletingDeferredRegistrations())
        AddLoaded(FInfos[IndexOf(RegistrationKey(*sample))]);
    else
        ResetOptionsList();
}

void TOptionsService::RegisterCustomOptions(const TClassInfo& optionsClass, const QString& optionTypeID,
                                            const TOptionsIdentity& identity, const std::optional<TIcon>& bitmap)
{
    // The shipped packages' options come first in the list, as they are registered first.
    CompleteDeferredRegistrations();
    const std::lock_guard lock(FMutex);
    Add(identity, optionsClass, optionTypeID, bitmap);
    // `Add` has just appended the record or found one of that name, so the index is not -1. When
    // another class took the name first, its record keeps its own ID.
    TOptionInfo& info = FInfos[IndexOf(RegistrationKey(identity.Category, identity.Name))];
    // A package that gives its options no ID has a new one at each load.
    if (info.OptionClass == &optionsClass)
        info.OptionTypeID = optionTypeID;
    AddLoaded(info);
}

// Without a built list there is nothing to do, as the next build goes through all records. Options
// that the list already holds stay as they are, with their unsaved changes.
void TOptionsService::AddLoaded(const TOptionInfo& info)
{
    const QString& category = info.Category;
    if (!FList || FList->GetOptions(category, info.Name.mid(category.size() + 1)))
        return;
    // Loading through a list of one leaves the objects of the shared list untouched.
    const auto added = Create<TJQOptionsList>();
    added->Add(NewOptions(info));
    added->LoadOptions();
    // A package may register late on one run thread while others go through the list.
    FList = FList->With(added->GetOptionsAt(0));
}

// The first registration of a name wins: a second one, even in other letter case, changes neither
// the record nor the pages added to it. A bitmap that is not small is dropped.
void TOptionsService::Add(const TOptionsIdentity& identity, const TClassInfo& optionsClass, const QString& optionTypeID,
                          const std::optional<TIcon>& bitmap)
{
    const QString key = RegistrationKey(identity.Category, identity.Name);
    NoteRegisteredName(TRegistry::Options, key);
    if (IndexOf(key) < 0)
        FInfos.push_back({&optionsClass,
                          key,
                          identity.Category,
                          bitmap && bitmap->IsSmall() ? bitmap : std::nullopt,
                          {},
                          optionTypeID,
                          identity.Type,
                          identity.SearchKeyWords});
}

// Callers hold the mutex, as the records may grow on another thread.
int TOptionsService::IndexOf(const QString& key) const
{
    const auto found = std::ranges::find_if(FInfos, [&](const TOptionInfo& info) { return SameText(info.Name, key); });
    return found == FInfos.end() ? -1 : int(found - FInfos.begin());
}

void TOptionsService::RegisterOptionPage(const TClassInfo& optionsClass, const TOptionPages& pages)
{
    RegisterOptionPages(*NewOptions(optionsClass), pages);
}

// Pages are appended without a check for repeats, so registering the same ones twice lists them
// twice.
void TOptionsService::RegisterOptionPages(const TJQOptionsObject& options, const TOptionPages& pages)
{
    const std::lock_guard lock(FMutex);
    if (const int index = IndexOf(RegistrationKey(options)); index >= 0)
        std::ranges::copy(pages, std::back_inserter(FInfos[index].PageClasses));
}

// Records are only ever appended, so an index below this count stays good afterwards.
int TOptionsService::GetOptionInfoCount() const
{
    CompleteDeferredRegistrations();
    const std::lock_guard lock(FMutex);
    return int(FInfos.size());
}

std::optional<TOptionInfo> TOptionsService::GetOptionInfo(int index) const
{
    // Not under the lock: a package that registers late on another thread takes it.
    CompleteDeferredRegistrations();
    const std::lock_guard lock(FMutex);
    return InfoAt(index);
}

std::optional<TOptionInfo> TOptionsService::GetOptionInfoFor(const TJQOptionsObject& options) const
{
    CompleteDeferredRegistrations();
    const std::lock_guard lock(FMutex);
    return InfoAt(IndexOf(RegistrationKey(options)));
}

// The record is copied, so the caller may use it after the lock is gone. The -1 of a failed
// `IndexOf` gives nothing.
std::optional<TOptionInfo> TOptionsService::InfoAt(int index) const
{
    return index >= 0 && index < int(FInfos.size()) ? std::optional(FInfos[index]) : std::nullopt;
}

TRef<TJQOptionsList> TOptionsService::GetOptionsList()
{
    const std::lock_guard lock(FMutex);
    if (FList)
        return FList;
    // The list is published before it is filled, so an object that asks for options while it is
    // made or loaded gets this list instead of starting another build. The local reference keeps
    // it alive should `FList` be reset meanwhile.
    const auto list = FList = Create<TJQOptionsList>();
    try {
        for (const TOptionInfo& info : FInfos)
            list->Add(NewOptions(info));
        list->LoadOptions();
    } catch (...) {
        // Saving a list that is half loaded would write defaults over the user's settings.
        FList = nullptr;
        throw;
    }
    return list;
}

// Only the service lets go: whoever still holds the old list or its objects keeps them, apart from
// those of the next build.
void TOptionsService::ResetOptionsList()
{
    const std::lock_guard lock(FMutex);
    FList = nullptr;
}

TRef<TJQOptionsObject> TOptionsService::GetOptions(const QString& category, const QString& name)
{
    // The lambda asks for the list at each call, so it finds one that a late registration has put
    // in place.
    return LookUpRegistered(TRegistry::Options, RegistrationKey(category, name),
                            [&] { return GetOptionsList()->GetOptions(category, name); });
}

TRef<TJQOptionsObject> TOptionsService::GetOptionsByScriptName(const QString& name)
{
    // A name that is already known does not force the late packages to register. After they have,
    // the list is fetched again, since registering may have replaced or dropped it.
    if (auto options = GetOptionsList()->GetOptionsByScriptName(name))
        return options;
    CompleteDeferredRegistrations();
    return GetOptionsList()->GetOptionsByScriptName(name);
}

TRef<IStringExpand> TOptionsService::GetStringExpander() const
{
    return Create<TOptionStringExpand>();
}

TRef<IOptionsService> OptionsService()
{
    return TCoreIoC::Resolve<IOptionsService>();
}

TRef<IJQOptionsList> OptionsList()
{
    // A list that is gone through holds the options of every package.
    CompleteDeferredRegistrations();
    return OptionsService()->GetOptionsList();
}

void ResetRegisteredOptionsList()
{
    // Without a service there is no list to drop, so this may be called at any stage.
    if (const auto service = TCoreIoC::TryResolve<IOptionsService>())
        service->ResetOptionsList();
}

// A host without the service gets null too, which lets `OptionsOrDefaults` work there. The
// template overload casts the result statically, so it must be an object of the class asked for.
TRef<TJQOptionsObject> FindOptions(const TClassInfo& optionsClass)
{
    const auto service = TCoreIoC::TryResolve<IOptionsService>();
    return service ? service->GetOptionsList()->GetOptionsOfClass(optionsClass) : nullptr;
}

} // namespace Quillax
