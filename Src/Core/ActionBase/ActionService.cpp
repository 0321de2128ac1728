#include "Core/ActionBase/ActionService.h"

#include "Core/ActionBase/Action.h"
#include "Core/Object/DeferredRegistrations.h"
#include "Core/Object/IoC.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Utils/Product.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

namespace {

constexpr const char* StatusImages[] = {"BUILD",         "ACTIONLIST",         "STATUSRUNNING",     "STATUSCOMPLETE",
                                        "STATUSERROR",   "STATUSERRORIGNORED", "STATUSSKIPPED",     "TEXTNODE",
                                        "BREAKPOINT",    "DISABLEDBREAKPOINT", "CURRENTBREAKPOINT", "WARNING",
                                        "ProgramOutput", "OtherMessages",      "ExecuteCondition"};

const QString& IdentityOf(const TJQActionTypeData& type)
{
    return type.ActionTypeID.isEmpty() ? type.ActionClass->Name : type.ActionTypeID;
}

std::optional<TIcon> StudioIcon(const QString& package, const QString& name)
{
    return _ISIDE() && !name.isEmpty() ? TIcon::FromResource(package, name) : std::nullopt;
}

void InUpdate(IActionRegistrationNotifier& observer, const std::function<void()>& notify)
{
    observer.BeginUpdate();
    const TFinally end([&] { observer.EndUpdate(); });
    notify();
}

} // namespace

TRef<ICoreActionService> ActionService()
{
    return TCoreIoC::Resolve<ICoreActionService>();
}

TCoreActionService::TCoreActionService() : FImages(std::size(StatusImages)) {}

void TCoreActionService::RegisterAction(const QString& category, const TClassInfo& actionClass, const QString& iconName)
{
    if (FindRegistered(FByIdentity, actionClass.Name))
        return;
    const QString package = GetCurrentPackage();
    Add({&actionClass, actionClass.ActionName, category, {}, -1, package, actionClass.Keywords},
        StudioIcon(package, iconName));
    TSerializationRegistry::RegisterClass(actionClass);
}

void TCoreActionService::RegisterCustomAction(const TCustomActionRegoRec& registration)
{
    // The shipped packages register before user-defined types, whose names may take over theirs.
    CompleteDeferredRegistrations();
    if (FindRegistered(FByIdentity, registration.CustomActionID))
        return;
    if (registration.SerializeAs.isEmpty())
        throw Exception("Action [" + registration.Name + "] had no serialize as value");
    Assert(registration.ActionClass != nullptr, "A user-defined action type needs a class");
    Add({registration.ActionClass, registration.Name, registration.Category, registration.CustomActionID, -1,
         registration.Package, registration.SearchKeyWords},
        registration.Bitmap);
    TSerializationRegistry::RegisterClass(*registration.ActionClass, registration.SerializeAs);
}

void TCoreActionService::Add(TJQActionTypeData data, const std::optional<TIcon>& icon)
{
    TType type;
    {
        const std::lock_guard lock(FMutex);
        if (icon && icon->IsSmall())
            data.ImageIndex = AddImage(*icon);
        type = std::make_shared<TJQActionTypeData>(std::move(data));
        FCategories.try_emplace(type->Category, TBuildActionCategory{type->Category, {}})
            .first->second.Actions.push_back(type);
        FByName[type->Name] = type;
        FByIdentity[IdentityOf(*type)] = type;
    }
    NoteRegisteredName(TRegistry::ActionName, type->Name);
    NoteRegisteredName(TRegistry::ActionIdentity, IdentityOf(*type));
    for (const auto& observer : Observers())
        InUpdate(*observer, [&] { observer->ActionTypeRegistered(*type); });
}

int TCoreActionService::AddImage(const TIcon& icon)
{
    if (FFreeImageSlots.empty()) {
        FImages.push_back(icon);
        return int(FImages.size()) - 1;
    }
    const int slot = FFreeImageSlots.back();
    FFreeImageSlots.pop_back();
    FImages[slot] = icon;
    return slot;
}

void TCoreActionService::UnregisterCustomAction(const QString& name, const QString& customActionID)
{
    for (const auto& observer : Observers())
        InUpdate(*observer, [&] { observer->ActionTypeRemoved(customActionID); });

    const TType type = customActionID.isEmpty() ? Find(FByName, name) : Find(FByIdentity, customActionID);
    if (!type->ActionClass)
        return;
    const std::lock_guard lock(FMutex);
    std::erase(FCategories[type->Category].Actions, type);
    FByIdentity.erase(IdentityOf(*type));
    // The name may have passed to a later type.
    if (const auto named = FByName.find(type->Name); named != FByName.end() && named->second == type)
        FByName.erase(named);
    if (type->ImageIndex >= 0)
        FFreeImageSlots.push_back(type->ImageIndex);
}

QString TCoreActionService::GetCurrentPackage() const
{
    const std::lock_guard lock(FMutex);
    return FCurrentPackage;
}

void TCoreActionService::SetCurrentPackage(const QString& package)
{
    const std::lock_guard lock(FMutex);
    FCurrentPackage = package;
}

void TCoreActionService::BeginUpdate()
{
    std::ranges::for_each(Observers(), &IActionRegistrationNotifier::BeginCustomUpdate);
}

void TCoreActionService::EndUpdate()
{
    std::ranges::for_each(Observers(), &IActionRegistrationNotifier::EndCustomUpdate);
}

void TCoreActionService::AddRegistrationNotifier(const TRef<IActionRegistrationNotifier>& observer, bool replay)
{
    {
        const std::lock_guard lock(FMutex);
        FObservers.push_back(observer);
    }
    if (replay)
        InUpdate(*observer, [&] {
            for (const TBuildActionCategory& category : GetCategories())
                for (const TType& type : category.Actions)
                    observer->ActionTypeRegistered(*type);
        });
}

void TCoreActionService::RemoveRegistrationNotifier(const TRef<IActionRegistrationNotifier>& observer)
{
    const std::lock_guard lock(FMutex);
    std::erase(FObservers, observer);
}

std::vector<TRef<IActionRegistrationNotifier>> TCoreActionService::Observers() const
{
    const std::lock_guard lock(FMutex);
    return FObservers;
}

std::vector<TBuildActionCategory> TCoreActionService::GetCategories() const
{
    CompleteDeferredRegistrations();
    const std::lock_guard lock(FMutex);
    std::vector<TBuildActionCategory> categories;
    for (const auto& [key, category] : FCategories)
        categories.push_back(category);
    std::ranges::sort(categories, std::less(), &TBuildActionCategory::Name);
    return categories;
}

TCoreActionService::TType TCoreActionService::Find(const TNameMap<TType>& types, const QString& key) const
{
    static const auto* const none = new TType(std::make_shared<TJQActionTypeData>());
    const TRegistry registry = &types == &FByName ? TRegistry::ActionName : TRegistry::ActionIdentity;
    TType found = LookUpRegistered(registry, key, [&] { return FindRegistered(types, key); });
    return found ? found : *none;
}

TCoreActionService::TType TCoreActionService::FindRegistered(const TNameMap<TType>& types, const QString& key) const
{
    const std::lock_guard lock(FMutex);
    const auto found = types.find(key);
    return found == types.end() ? nullptr : found->second;
}

void TCoreActionService::UpdateActionImageIndex(TJQAction& action) const
{
    action.SetimageIndex(GetImageIndexByClass(action.ClassInfo()));
}

std::vector<TIcon> TCoreActionService::GetImageList() const
{
    CompleteDeferredRegistrations();
    std::vector<TIcon> images = [&] {
        const std::lock_guard lock(FMutex);
        return FImages;
    }();
    // Read only now, so that a host that draws nothing never opens them.
    for (std::size_t index = 0; index < std::size(StatusImages); ++index)
        images[index] = TIcon::FromResource({}, StatusImages[index]).value_or(TIcon());
    return images;
}

void TCoreActionService::RegisterActionPropertyPages(const TClassInfo& actionClass, const TPropertyPageClasses& pages)
{
    const std::lock_guard lock(FMutex);
    std::ranges::copy(pages, std::back_inserter(FPages[&actionClass]));
}

TPropertyPageClasses TCoreActionService::GetActionPropertyPages(const TClassInfo& actionClass) const
{
    CompleteDeferredRegistrations();
    const std::lock_guard lock(FMutex);
    const auto found = FPages.find(&actionClass);
    return found == FPages.end() ? TPropertyPageClasses() : found->second;
}

void TCoreActionService::RegisterPropertyEditor(const QString& typeName, const TClassInfo* actionClass,
                                                const QString& propertyName, TPropertyEditorClass editor)
{
    const std::lock_guard lock(FMutex);
    FEditors.push_back({typeName, actionClass, propertyName, std::move(editor)});
}

std::unique_ptr<TPropertyEditor> TCoreActionService::CreatePropertyEditor(const TRef<TObject>& component,
                                                                          const TPropertyInfo& property) const
{
    const bool showsNoText = property.Type.Kind == TTypeKind::Object || property.Type.Kind == TTypeKind::Strings;
    TPropertyEditorClass best =
        showsNoText ? PropertyEditorClass<TMyClassProperty>() : PropertyEditorClass<TPropertyEditor>();
    CompleteDeferredRegistrations();
    {
        const std::lock_guard lock(FMutex);
        int bestRank = 0;
        for (const TEditorRegistration& each : FEditors) {
            const int rank = each.RankFor(component->ClassInfo(), property);
            if (rank >= bestRank) {
                bestRank = rank;
                best = each.Editor;
            }
        }
    }
    auto editor = best();
    editor->Attach(component, property);
    return editor;
}

int TCoreActionService::TEditorRegistration::RankFor(const TClassInfo& type, const TPropertyInfo& property) const
{
    if ((!TypeName.isEmpty() && !SameText(TypeName, property.Type.Name)) || (Class && !type.InheritsFrom(*Class)) ||
        (!PropertyName.isEmpty() && !SameText(PropertyName, property.Name)))
        return -1;
    constexpr int NamedPropertyRank = 1000;
    int rank = PropertyName.isEmpty() ? 0 : NamedPropertyRank;
    for (const TClassInfo* level = Class; level; level = level->Base)
        ++rank;
    return rank;
}

} // namespace Quillax
