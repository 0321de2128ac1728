#pragma once

#include "Core/Actions/Custom/Definitions/PropertyDef.h"

namespace Quillax {

/// A kind of property set that a package defines.
class TJQUserPropertySetDef : public TDefinitionWithProperties, public IJQUserPropertySetDef {
public:
    explicit TJQUserPropertySetDef(QString fileName = {}) : FileName(std::move(fileName)) { NewID(); }

    const QString FileName; ///< The package's, when the definition was made.
    QString ID;
    QString TypeName = QStringLiteral("New Property Set - Rename Me!");
    QString Description;

    void NewID();
    /// What project files call the sets of this kind.
    QString GetSerializeName() const;
    QString GetTypeName() const override { return TypeName; }
    std::vector<TUserPropertyDefinition> GetPropertyDefinitions() const override;

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages) const;
};

} // namespace Quillax
