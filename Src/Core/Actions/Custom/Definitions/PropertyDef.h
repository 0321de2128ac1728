#pragma once

#include "Core/Actions/Custom/Definitions/Definition.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"

namespace Quillax {

/// A typed value of an action, of an option set or of a kind of property set.
class TJQUserActionPropertyDef : public TDefinition, public TPropertyTraits {
public:
    QString Name;
    TJQUserActionPropertyType PropertyType = TJQUserActionPropertyType::ptString;
    TJQUserActionPropertySubType SubType = TJQUserActionPropertySubType::stNormal; ///< Not stored.
    QString DefaultValue;
    bool Required = false;

    /// What a property store needs of it.
    TUserPropertyDefinition ValueDefinition() const { return {Name, PropertyType, DefaultValue}; }

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages) const;
};

using IJQUserActionPropertyDef = TJQUserActionPropertyDef;

/// A definition that has properties.
class TDefinitionWithProperties : public TDefinition {
public:
    TNamedList<IJQUserActionPropertyDef> Properties;

    /// See `TNamedList::Add` and `Insert`.
    TRef<IJQUserActionPropertyDef> AddProperty(const QString& name, TJQUserActionPropertyType type, bool required);
    TRef<IJQUserActionPropertyDef> InsertProperty(const TRef<IJQUserActionPropertyDef>& before, const QString& name,
                                                  TJQUserActionPropertyType type, bool required);

protected:
    void ValidateProperties(QStringList& messages, const QString& kind = QStringLiteral("property")) const;
};

} // namespace Quillax
