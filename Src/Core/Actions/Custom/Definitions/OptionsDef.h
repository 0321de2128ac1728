/*
 * Declares one package's option set: typed properties inherited from the base class, the script
 * pages that go with them, and the details that name and place the options. A package creates its
 * set once and passes writing, reading and validation on to it.
 */
#pragma once

#include "Core/Actions/Custom/Definitions/PageDef.h"
#include "Core/Actions/Custom/Definitions/PropertyDef.h"

namespace Quillax {

/// The options that a package adds to the application's.
class TJQUserOptionsDef : public TDefinitionWithProperties {
public:
    // Gives even a fresh set a GUID, before any file has been read.
    TJQUserOptionsDef() { NewOptionGUID(); }

    QString OptionGUID;
    QString OptionTitle = QStringLiteral("Options Title");
    QString Category;
    QString IconString;
    QString OptionsKeyName;
    TJQOptionsSaveLocation OptionsLocation = TJQOptionsSaveLocation::olMachine;
    int OptionsFrameHelpTopic = 0;
    QString SearchKeyWords;
    TNamedList<IJQUserPropPageWithScriptDef> OptionPages;

    void NewOptionGUID();
    TRef<IJQUserPropPageWithScriptDef> AddOptionPage(const QString& name);

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages);
};

using IJQUserOptionsDef = TJQUserOptionsDef;

} // namespace Quillax
