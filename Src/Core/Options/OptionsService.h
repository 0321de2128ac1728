#pragma once

#include "Core/Interfaces/StringExpand.h"
#include "Core/Options/OptionsList.h"
#include "Core/Utils/Icon.h"

#include <mutex>

namespace Quillax {

/// The studio's options dialog, as its pages see it.
class IJQOptionPageOwner : public virtual IInterface {};

/// A page of that dialog. The pages themselves are widgets, and live in the design libraries.
class IJQOptionPage : public virtual IInterface {
public:
    virtual QString GetPageName() const = 0;
    virtual void InitPage(IJQOptionPageOwner* /*owner*/) {}
    virtual void ReadOptions(TJQOptionsObject& options) = 0;
    virtual void WriteOptions(TJQOptionsObject& options) = 0;
    virtual void OnPageActivate() {}
};

/// Makes a page, which the studio then owns.
using TOptionPageClass = std::function<std::unique_ptr<IJQOptionPage>()>;
using TOptionPages = std::vector<TOptionPageClass>;

template <class... TPages>
TOptionPages OptionPageClasses()
{
    return {[] { return std::make_unique<TPages>(); }...};
}

/// One registered kind of options.
struct TOptionInfo {
    const TClassInfo* OptionClass = nullptr;
    QString Name; ///< The category, a backslash and the options' name.
    QString Category;
    std::optional<TIcon> Bitmap;
    TOptionPages PageClasses;
    QString OptionTypeID; ///< Only options that an action package defines have one.
    TJQOptionType OptionType = TJQOptionType::ktMachine;
    QString SearchKeyWords;
};

/// Knows the kinds of options, and holds the list of their objects. Categories and names ignore case.
class TOptionsService : public TObject {
public:
    /// The list is built anew at its next use, so changes that were not saved are lost. `iconName` is read only for a
    /// studio, from the package that is registering.
    void RegisterOptions(const TClassInfo& optionsClass, const QString& iconName);
    template <class TOptions>
    void RegisterOptions(const QString& iconName)
    {
        RegisterOptions(TOptions::StaticClassInfo(), iconName);
    }
    /// Options that an action package defines; their class is an `ICustomOptionsObjectConfigure`. The list stays, and
    /// gains their object.
    void RegisterCustomOptions(const TClassInfo& optionsClass, const QString& optionTypeID,
                               const TOptionsIdentity& identity, const std::optional<TIcon>& bitmap);
    /// These append, and do nothing for options that are not registered.
    void RegisterOptionPage(const TClassInfo& optionsClass, const TOptionPages& pages);
    void RegisterOptionPages(const TJQOptionsObject& options, const TOptionPages& pages);

    int GetOptionInfoCount() const;
    std::optional<TOptionInfo> GetOptionInfo(int index) const;
    std::optional<TOptionInfo> GetOptionInfoFor(const TJQOptionsObject& options) const;

    /// Built and loaded at its first use.
    TRef<TJQOptionsList> GetOptionsList();
    void ResetOptionsList();
    TRef<TJQOptionsObject> GetOptions(const QString& category, const QString& name);
    TRef<TJQOptionsObject> GetOptionsByScriptName(const QString& name);

    /// Expands by the system and environment variables.
    TRef<IStringExpand> GetStringExpander() const;

private:
    void Add(const TOptionsIdentity& identity, const TClassInfo& optionsClass, const QString& optionTypeID,
             const std::optional<TIcon>& bitmap);
    /// -1 when there is none.
    int IndexOf(const QString& key) const;
    /// Under the lock; nothing for an index out of range.
    std::optional<TOptionInfo> InfoAt(int index) const;
    /// To a list that is built, the options of that kind, loaded.
    void AddLoaded(const TOptionInfo& info);

    /// Re-entrant, since an object may ask for other options while it is made or loaded.
    mutable std::recursive_mutex FMutex;
    std::vector<TOptionInfo> FInfos;
    TRef<TJQOptionsList> FList;
};

using IOptionsService = TOptionsService;
using ICustomOptionsService = TOptionsService;
using IJQOptionsDef = TOptionsService;

/// The one service, from the service container.
TRef<IOptionsService> OptionsService();
TRef<IJQOptionsList> OptionsList();
void ResetRegisteredOptionsList();

/// The options of a class; null when it is not registered.
TRef<TJQOptionsObject> FindOptions(const TClassInfo& optionsClass);
template <class TOptions>
TRef<TOptions> FindOptions()
{
    return std::static_pointer_cast<TOptions>(FindOptions(TOptions::StaticClassInfo()));
}

/// Likewise, but with the initial values where a host has not registered them.
template <class TOptions>
TRef<TOptions> OptionsOrDefaults()
{
    const auto options = FindOptions<TOptions>();
    return options ? options : Create<TOptions>();
}

} // namespace Quillax
