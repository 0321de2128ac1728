#pragma once

#include "Core/Interfaces/PropertySets.h"
#include "Core/Object/Serializable.h"

namespace Quillax {

/// How a string is edited.
QUILLAX_ENUM(TJQStringPropertySubtype, stDefault, stFilePath, stFolderPath, stJQVariable);

/// How the inspector shows a property of a user-defined action, and how it is stored.
struct TPropertyTraits {
    QString Description;
    QString Category;
    QString Alias;
    TJQStringPropertySubtype StringPropertySubtype = TJQStringPropertySubtype::stDefault;
    QString FileFilter;
    bool IsHidden = false;
    bool IsReadOnly = false; ///< At design time.
    bool Encrypted = false;
};

/// A value that an action package has defined. It is kept as the text that files hold.
class TProperty : public TObject, public TPropertyTraits {
public:
    explicit TProperty(const TUserPropertyDefinition& definition)
        : Name(definition.Name), Type(definition.Type), Text(definition.DefaultValue)
    {}

    const QString Name;
    const TJQUserActionPropertyType Type;
    QString Text;

    /// In the property's type, where the empty text is zero or false. A text that does not convert, such as one that
    /// holds a variable reference, stays a text.
    TVariant GetValue() const;
    void SetValue(const TVariant& value);
    /// The type that writers are told.
    TCustomPropType StoredType() const;
};

using IProperty = TProperty;

/// Such values in the order of their definition. Names ignore case.
class TPropertyStore : public TObject {
public:
    int GetCount() const { return int(FItems.size()); }
    const std::vector<TRef<IProperty>>& Items() const { return FItems; }
    /// These give -1, or null, for an unknown name.
    int IndexOf(const QString& name) const;
    TRef<IProperty> Find(const QString& name) const;

    TRef<IProperty> Add(const TUserPropertyDefinition& definition, const TPropertyTraits& traits = {});
    void Clear();

private:
    std::vector<TRef<IProperty>> FItems;
    TNameMap<int> FIndexByName;
};

using IPropertyStore = TPropertyStore;

} // namespace Quillax
