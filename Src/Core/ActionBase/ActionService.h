#pragma once

#include "Core/ActionBase/DesignSupport/PropertyEditor.h"
#include "Core/ActionBase/DesignSupport/PropertyPage.h"
#include "Core/Utils/Icon.h"

#include <map>
#include <mutex>

namespace Quillax {

/// One registered type of action.
struct TJQActionTypeData {
    const TClassInfo* ActionClass = nullptr;
    QString Name;
    QString Category;
    QString ActionTypeID; ///< Only a user-defined type has one.
    int ImageIndex = -1;
    QString Package;
    QString Keywords;
};

/// A category of the palette, with its types in the order of their registration.
struct TBuildActionCategory {
    QString Name;
    std::vector<TRef<const TJQActionTypeData>> Actions;
};

/// A user-defined type, as it is registered.
struct TCustomActionRegoRec {
    QString Name;
    QString Category;
    QString Package;
    const TClassInfo* ActionClass = nullptr;
    std::optional<TIcon> Bitmap;
    QString CustomActionID;
    QString SerializeAs;
    QString SearchKeyWords;
};

/// Hears of the types that come and go, each between `BeginUpdate` and `EndUpdate`.
class IActionRegistrationNotifier : public virtual IInterface {
public:
    /// Around the loading of package files.
    virtual void BeginCustomUpdate() {}
    virtual void EndCustomUpdate() {}
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    virtual void ActionTypeRegistered(const TJQActionTypeData& type) = 0;
    virtual void ActionTypeRemoved(const QString& customActionID) = 0;
};

/// Knows every type of action that a project may hold, and a studio's pictures, pages and editors for it. Names and IDs
/// ignore case; what is not registered gives null, the empty text or -1. One thread registers, any may look up.
class TCoreActionService : public TObject {
public:
    TCoreActionService();

    /// A class registers once; `iconName` is read only for a studio (see `TIcon::FromResource`).
    void RegisterAction(const QString& category, const TClassInfo& actionClass, const QString& iconName);
    template <class TAction>
    void RegisterAction(const QString& category, const QString& iconName)
    {
        RegisterAction(category, TAction::StaticClassInfo(), iconName);
    }
    /// The package of the classes that register from now on.
    QString GetCurrentPackage() const;
    void SetCurrentPackage(const QString& package);

    void BeginUpdate();
    void RegisterCustomAction(const TCustomActionRegoRec& registration);
    /// The type with that ID; without an ID, the one with that name.
    void UnregisterCustomAction(const QString& name, const QString& customActionID);
    void EndUpdate();

    /// With `replay` the observer first hears of every type there is.
    void AddRegistrationNotifier(const TRef<IActionRegistrationNotifier>& observer, bool replay);
    void RemoveRegistrationNotifier(const TRef<IActionRegistrationNotifier>& observer);

    /// By the codes of their captions' characters.
    std::vector<TBuildActionCategory> GetCategories() const;
    const TClassInfo* GetActionClassByName(const QString& name) const { return Find(FByName, name)->ActionClass; }
    QString GetPackageByName(const QString& name) const { return Find(FByName, name)->Package; }
    /// These take a user-defined type's ID, or a class's name.
    QString GetPackageByTypeID(const QString& id) const { return Find(FByIdentity, id)->Package; }
    QString GetActionNameByTypeID(const QString& id) const { return Find(FByIdentity, id)->Name; }
    int GetImageIndexByTypeID(const QString& id) const { return Find(FByIdentity, id)->ImageIndex; }
    int GetImageIndexByClassName(const QString& name) const { return GetImageIndexByTypeID(name); }
    int GetImageIndexByClass(const TClassInfo& actionClass) const { return GetImageIndexByTypeID(actionClass.Name); }
    void UpdateActionImageIndex(TJQAction& action) const;

    /// It begins with the fifteen pictures of the log's states, whose index is their number.
    std::vector<TIcon> GetImageList() const;
    static int GetStatusImageIndex(int status) { return status; }

    /// Appends: `RegisterActionPropertyPages(TCopyAction::StaticClassInfo(), PropertyPageClasses<TCopyFrame>())`.
    void RegisterActionPropertyPages(const TClassInfo& actionClass, const TPropertyPageClasses& pages);
    TPropertyPageClasses GetActionPropertyPages(const TClassInfo& actionClass) const;

    /// For the properties of that type and name, in that class and its descendants. Null or empty stands for any.
    void RegisterPropertyEditor(const QString& typeName, const TClassInfo* actionClass, const QString& propertyName,
                                TPropertyEditorClass editor);
    template <class TAction, class TEditor>
    void RegisterPropertyEditor(const QString& propertyName)
    {
        RegisterPropertyEditor({}, &TAction::StaticClassInfo(), propertyName, PropertyEditorClass<TEditor>());
    }
    /// The most specific editor, and among equals the latest, attached to the property.
    std::unique_ptr<TPropertyEditor> CreatePropertyEditor(const TRef<TObject>& component,
                                                          const TPropertyInfo& property) const;

private:
    using TType = TRef<const TJQActionTypeData>;
    struct TEditorRegistration {
        QString TypeName;
        const TClassInfo* Class;
        QString PropertyName;
        TPropertyEditorClass Editor;

        /// The more specific the higher; -1 when it is not for that property.
        int RankFor(const TClassInfo& type, const TPropertyInfo& property) const;
    };

    /// An empty record for an unknown key, which is looked up again once the packages that wait have registered.
    TType Find(const TNameMap<TType>& types, const QString& key) const;
    /// Null for an unknown key.
    TType FindRegistered(const TNameMap<TType>& types, const QString& key) const;
    void Add(TJQActionTypeData data, const std::optional<TIcon>& icon);
    int AddImage(const TIcon& icon);
    std::vector<TRef<IActionRegistrationNotifier>> Observers() const;

    mutable std::mutex FMutex;
    QString FCurrentPackage = QStringLiteral("Core");
    TNameMap<TBuildActionCategory> FCategories;
    TNameMap<TType> FByName;
    TNameMap<TType> FByIdentity;
    std::vector<TIcon> FImages;
    std::vector<int> FFreeImageSlots;
    std::map<const TClassInfo*, TPropertyPageClasses> FPages;
    std::vector<TEditorRegistration> FEditors;
    std::vector<TRef<IActionRegistrationNotifier>> FObservers;
};

using ICoreActionService = TCoreActionService;
using ICoreActionServiceEx = TCoreActionService;
using IActionServiceInternal = TCoreActionService;
using ICoreActionImageManager = TCoreActionService;
using ICoreCustomActionRegister = TCoreActionService;

/// The one registry, from the service container.
TRef<ICoreActionService> ActionService();

} // namespace Quillax
