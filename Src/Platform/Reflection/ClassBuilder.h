#pragma once

// Each fact about a class is written once, in its `Describe` function. The file formats, cloning, scripts, property
// logging, the inspector and the pages all read the result (see ClassInfo.h).
//
//     class TCopyAction : public TJQAction {
//         QUILLAX_CLASS(TCopyAction, TJQAction);
//     public:
//         QString Target;
//         bool Overwrite = true;
//     };
//
//     void TCopyAction::Describe(TClassBuilder<Self>& type)
//     {
//         type.SerializeAs("action.file.copy").ActionName("Copy File(s)").Help(554, "Plugins/CopyFiles.html");
//         type.Property("Target", &Self::Target).Caption("Destination").Required("Target", "The target is not set");
//         type.Property("Overwrite", &Self::Overwrite).Default(true);
//     }
//
// Wherever a getter, setter, condition or method is asked for, a pointer to a member will do, and so will a lambda
// whose first parameter is the object. The inspector's lines come in the order of the calls that add them.

#include "Platform/Reflection/Accessors.h"

namespace Quillax {

/// Opens the declaration of a described class. `Base` is its nearest described base.
#define QUILLAX_CLASS(Class, Base)                                                                                     \
public:                                                                                                                \
    using Self = Class;                                                                                                \
    using Inherited = Base;                                                                                            \
    static void Describe(::Quillax::TClassBuilder<Class>& type);                                                       \
    static const ::Quillax::TClassInfo& StaticClassInfo()                                                              \
    {                                                                                                                  \
        return ::Quillax::Detail::ClassInfoOf<Class>();                                                                \
    }                                                                                                                  \
    const ::Quillax::TClassInfo& ClassInfo() const override                                                            \
    {                                                                                                                  \
        return StaticClassInfo();                                                                                      \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static_assert(true)

/// The part of `TClassBuilder` that does not depend on the class.
class TClassBuilderBase {
public:
    explicit TClassBuilderBase(TClassInfo& info) : FInfo(info) {}

protected:
    template <class T>
    friend class TPropertyBuilder;

    TPropertyInfo& AddProperty(const QString& name, TTypeInfo type);
    TPropertyInfo& ReopenProperty(const QString& name);
    void AddMethod(const QString& name, TMethodInfo method, const QStringList& parameterNames);
    TIndexedPropertyInfo& AddIndexed(const QString& name, TMethodInfo getter);
    void AddLine(TInspectorList list, const QString& text, TObjectPredicate when = {});
    void AddGroup(std::function<QString(TObject&)> name);

    TClassInfo& FInfo;
};

/// Says more about one property.
template <class T>
class TPropertyBuilder {
public:
    using TSelf = TPropertyBuilder&;

    TPropertyBuilder(TClassBuilderBase& owner, TPropertyInfo& property) : FOwner(owner), FProperty(property) {}

    /// The value that files leave out. An ordinal property without one is always written.
    template <class TValue>
    TSelf Default(TValue value)
    {
        if constexpr (std::is_same_v<TValue, QChar>)
            FProperty.Default = value.unicode();
        else
            FProperty.Default = std::int64_t(value);
        return *this;
    }
    template <class TCondition>
    TSelf StoredWhen(TCondition condition)
    {
        FProperty.StoredWhen = Detail::OnObject<T>(condition);
        return *this;
    }
    /// Still read from files that have it.
    TSelf NotStored()
    {
        FProperty.StoredWhen = [](TObject&) { return false; };
        return *this;
    }
    /// The text in files, where it is not what scripts and pages see.
    template <class TGetter, class TSetter>
    TSelf StoredForm(TGetter getter, TSetter setter)
    {
        FProperty.StoredFormGetter = Detail::OnObject<T>(getter);
        FProperty.StoredFormSetter = Detail::OnObject<T>(setter);
        return *this;
    }
    /// For options only: the value's name in the options file.
    TSelf StoredAs(const QString& name)
    {
        FProperty.StoredName = name;
        return *this;
    }
    /// A name that older files have for it.
    TSelf OlderName(const QString& name)
    {
        FProperty.OlderNames.append(name);
        return *this;
    }
    /// The declared type name, where the C++ type does not tell it.
    TSelf TypeName(const QString& name)
    {
        FProperty.Type.Name = name;
        return *this;
    }
    TSelf SerializeIfForced()
    {
        FProperty.SerializeIfForced = true;
        return *this;
    }
    /// Encrypts it in files (with the project's default encryption unless a key is given), hides it and keeps it out
    /// of searches and logs.
    TSelf Secret(std::function<QString()> key = {})
    {
        FProperty.IsSecret = true;
        FProperty.SecretKey = std::move(key);
        return Hidden().NonSearch();
    }

    /// Shown masked in the inspector and kept out of searches and logs, for a password that is not stored.
    TSelf Masked()
    {
        FProperty.IsMasked = true;
        return NonSearch();
    }

    /// Takes the setter away, so that it is not stored either.
    TSelf ReadOnly()
    {
        FProperty.Setter = nullptr;
        return *this;
    }
    /// Not published: not stored, shown or scripted until a descendant calls `Publish`.
    TSelf Public()
    {
        FProperty.IsPublished = FProperty.IsScriptable = false;
        return *this;
    }
    /// Not published, but scripts see it.
    TSelf ScriptOnly()
    {
        FProperty.IsPublished = false;
        FProperty.IsScriptable = true;
        return *this;
    }

    /// Lists it in the inspector's current group, under this caption or, without one, under its name.
    TSelf Caption(const QString& caption = {})
    {
        FProperty.Caption = caption;
        return Line(TInspectorList::Alias, caption.isEmpty() ? FProperty.Name : FProperty.Name + '=' + caption);
    }
    TSelf Help(const QString& text) { return Line(TInspectorList::Help, FProperty.Name + '=' + text); }
    TSelf Hidden() { return Line(TInspectorList::Hidden, FProperty.Name); }
    template <class TCondition>
    TSelf HiddenWhen(TCondition condition)
    {
        FOwner.AddLine(TInspectorList::Hidden, FProperty.Name, Detail::OnObject<T>(condition));
        return *this;
    }
    TSelf ReadOnlyInInspector() { return Line(TInspectorList::ReadOnly, FProperty.Name); }
    TSelf NonSearch() { return Line(TInspectorList::NonSearch, FProperty.Name); }

    /// Validation reports this problem while the text or list is empty.
    TSelf Required(const QString& caption, const QString& message)
    {
        FOwner.FInfo.Requirements.push_back({FProperty.Name, caption, message, {}});
        return *this;
    }
    template <class TCondition>
    TSelf RequiredWhen(TCondition condition, const QString& caption, const QString& message)
    {
        Required(caption, message);
        FOwner.FInfo.Requirements.back().When = Detail::OnObject<T>(condition);
        return *this;
    }

private:
    TSelf Line(TInspectorList list, const QString& text)
    {
        FOwner.AddLine(list, text);
        return *this;
    }

    TClassBuilderBase& FOwner;
    TPropertyInfo& FProperty;
};

template <class T>
class TClassBuilder : public TClassBuilderBase {
public:
    using TSelf = TClassBuilder&;
    using TClassBuilderBase::TClassBuilderBase;

    /// The type name in files, a further one that readers accept, and a class name that older files use.
    TSelf SerializeAs(const QString& name)
    {
        FInfo.SerializeName = name;
        return *this;
    }
    TSelf SerializeAsAlias(const QString& oldName)
    {
        FInfo.SerializeAliases.append(oldName);
        return *this;
    }
    TSelf SerializeClassAlias(const QString& oldName)
    {
        FInfo.ClassAlias = oldName;
        return *this;
    }

    TSelf ActionName(const QString& name)
    {
        FInfo.ActionName = name;
        return *this;
    }
    TSelf Keywords(const QString& words)
    {
        FInfo.Keywords = words;
        return *this;
    }
    TSelf CopyRight(const QString& text)
    {
        FInfo.CopyRight = text;
        return *this;
    }
    TSelf Help(int topicID, const QString& quickHelpFilename = {})
    {
        FInfo.HelpTopicID = topicID;
        FInfo.QuickHelpFilename = quickHelpFilename;
        return *this;
    }
    /// The property that the editor opens first.
    TSelf DefaultProperty(const QString& name)
    {
        FInfo.DefaultPropertyName = name;
        return *this;
    }

    /// A published property. A data member alone is readable and writable; a getter alone is read-only.
    template <class TGetter>
    TPropertyBuilder<T> Property(const QString& name, TGetter getter)
    {
        using TValue = Detail::TValueOf<T, TGetter>;
        TPropertyInfo& property = AddProperty(name, TypeInfoOf<TValue>());
        property.Getter = Detail::MakeGetter<T>(getter);
        if constexpr (std::is_member_object_pointer_v<TGetter> &&
                      std::is_assignable_v<std::invoke_result_t<TGetter, T&>, TValue>)
            property.Setter = Detail::MakeSetter<T, TValue>(getter);
        return {*this, property};
    }

    template <class TGetter, class TSetter>
    TPropertyBuilder<T> Property(const QString& name, TGetter getter, TSetter setter)
    {
        using TValue = Detail::TValueOf<T, TGetter>;
        TPropertyInfo& property = AddProperty(name, TypeInfoOf<TValue>());
        property.Getter = Detail::MakeGetter<T>(getter);
        property.Setter = Detail::MakeSetter<T, TValue>(setter);
        return {*this, property};
    }

    /// A property described before, here or in a base. What is said now holds from this class down.
    TPropertyBuilder<T> Property(const QString& name) { return {*this, ReopenProperty(name)}; }

    /// Publishes a base's public property.
    TPropertyBuilder<T> Publish(const QString& name)
    {
        TPropertyInfo& property = ReopenProperty(name);
        property.IsPublished = property.IsScriptable = true;
        return {*this, property};
    }

    /// A property that only older files have: the setter turns it into what the class keeps now.
    template <class TSetter>
    TPropertyBuilder<T> LoadOnly(const QString& name, TSetter setter)
    {
        using TValue = std::tuple_element_t<0, typename Detail::TSignature<TSetter>::TParameters>;
        TPropertyInfo& property = AddProperty(name, TypeInfoOf<TValue>());
        property.Setter = Detail::MakeSetter<T, TValue>(setter);
        return TPropertyBuilder<T>(*this, property).Hidden();
    }

    /// Opens a group of the inspector, named by a text or by a function of the object.
    template <class TName>
    TSelf Group(TName name)
    {
        if constexpr (std::is_invocable_v<TName, T&>)
            AddGroup(Detail::OnObject<T>(name));
        else
            AddLine(TInspectorList::Alias, '[' + QString(name) + ']');
        return *this;
    }

    /// Adds names to the hidden, read-only or non-search list, also of properties that only descendants have.
    TSelf List(TInspectorList list, const QStringList& names)
    {
        for (const QString& name : names)
            AddLine(list, name);
        return *this;
    }
    TSelf Hide(const QStringList& names) { return List(TInspectorList::Hidden, names); }

    /// An owned object that is stored as a child. One that a reader brings replaces it.
    template <class TChild, class TOwner>
    TSelf Child(TRef<TChild> TOwner::*member)
    {
        const auto each = [member](TObject& owner, const auto& visit) { visit(static_cast<T&>(owner).*member); };
        const auto adopt = [member](TObject& owner, const TRef<IInterface>& child) {
            const auto typed = Supports<TChild>(child);
            return typed && (static_cast<T&>(owner).*member = typed);
        };
        FInfo.Children.push_back({each, adopt});
        return *this;
    }

    /// A list of owned objects that are stored as children. Those that a reader brings are appended.
    template <class TChild, class TOwner>
    TSelf Children(std::vector<TRef<TChild>> TOwner::*member)
    {
        const auto each = [member](TObject& owner, const auto& visit) {
            for (const auto& child : static_cast<T&>(owner).*member)
                visit(child);
        };
        const auto adopt = [member](TObject& owner, const TRef<IInterface>& child) {
            const auto typed = Supports<TChild>(child);
            return typed && (static_cast<T&>(owner).*member).emplace_back(typed);
        };
        FInfo.Children.push_back({each, adopt});
        return *this;
    }

    /// A method that scripts can call.
    template <class TFunction>
    TSelf Method(const QString& name, TFunction function, const QStringList& parameterNames = {})
    {
        AddMethod(name, Detail::MakeMethod<T>(function), parameterNames);
        return *this;
    }

    /// A method that takes its arguments as one `std::span<const TVariant>`, however many they are.
    template <class TFunction>
    TSelf VariadicMethod(const QString& name, TFunction function, const QStringList& parameterNames = {})
    {
        TMethodInfo method;
        method.IsVariadic = true;
        method.Result = TypeInfoOf<typename Detail::TSignature<TFunction>::TResult>();
        method.Invoke = [function](TObject& object, std::span<const TVariant> arguments) {
            return Detail::Call<T>(function, object, arguments);
        };
        AddMethod(name, std::move(method), parameterNames);
        return *this;
    }

    /// A property with an index, for scripts. Set `IsDefault` on the result to make it the object's default member.
    template <class TGetter>
    TIndexedPropertyInfo& Indexed(const QString& name, TGetter getter)
    {
        return AddIndexed(name, Detail::MakeMethod<T>(getter));
    }

    template <class TGetter, class TSetter>
    TIndexedPropertyInfo& Indexed(const QString& name, TGetter getter, TSetter setter)
    {
        TIndexedPropertyInfo& property = Indexed(name, getter);
        property.Setter = Detail::MakeMethod<T>(setter);
        return property;
    }
};

namespace Detail {

template <class T>
const TClassInfo& BuildClassInfo()
{
    TClassInfo::TFactory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>)
        // With its count in the same block: a project reader makes tens of thousands, and frees them at the end.
        factory = []() -> TRef<TObject> { return std::make_shared<T>(); };
    return TClassInfo::Build(typeid(T), &T::Inherited::StaticClassInfo(), factory, [](TClassInfo& info) {
        TClassBuilder<T> builder(info);
        T::Describe(builder);
    });
}

template <class T>
const TClassInfo& ClassInfoOf()
{
    static const TClassInfo& info = BuildClassInfo<T>();
    return info;
}

} // namespace Detail
} // namespace Quillax
