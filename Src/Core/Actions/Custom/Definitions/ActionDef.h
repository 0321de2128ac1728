#pragma once

#include "Core/Actions/Custom/Definitions/EventDef.h"
#include "Core/Actions/Custom/Definitions/PageDef.h"
#include "Core/Actions/Custom/Definitions/PropertyDef.h"

namespace Quillax {

class TJQUserActionPackageDef;

/// In a description format it stands for the name of the action's type.
inline const QString ActionNameTag = QStringLiteral("{Action Name}");

/// One user-defined type of action.
class TJQUserActionDef : public TDefinitionWithProperties {
public:
    explicit TJQUserActionDef(QString fileName = {}) : FileName(std::move(fileName)) {}
    void AfterConstruction() override { CreateDefaultScripts(); }

    const QString FileName; ///< The package's, when the definition was made.
    QString ActionName;
    QString ActionID;    ///< A GUID in braces.
    QString SerializeAs; ///< What project files call the actions.
    QString Category;
    QString ActionDescription;
    /// The template of an action's automatic description; see `FormatActionDescription`.
    QString DescriptionFormat = ActionNameTag;
    QString IconString;
    QString SearchKeyWords;
    QString QuickHelpFilename;
    int HelpTopicID = 0;
    QString Author;
    QString Copyright;
    int ActionVersion = 0;
    bool AutoIncVer = false; ///< Every save raises the version.
    bool Enabled = true;     ///< Loading leaves a disabled definition out.

    QString ScriptLanguage = QStringLiteral("JavaScript");
    QString ProgID; ///< Of a plug-in's class; for .NET, the class's full name.
    QString Assembly;
    QString PropertyPageFactory;
    static constexpr int DefaultCodePage = 1;
    int CodePage = DefaultCodePage; ///< Of the output of the program that the action runs.

    TNamedList<IJQUserActionEventDef> Events;
    TNamedList<IJQUserActionPropertyPageDef> PropertyPages;
    TNamedList<TJQUserScriptDef> Scripts;

    TJQUserActionImplType GetActionImplType() const { return FActionImplType; }
    /// A change to a compiled kind drops the scripts.
    void SetActionImplType(TJQUserActionImplType kind);
    TJQUserActionBaseType GetBaseType() const { return FBaseType; }
    /// A change replaces the scripts by the defaults.
    void SetBaseType(TJQUserActionBaseType base);
    /// The language of the pages' scripts.
    QString GetUIScriptLanguage() const;
    void SetUIScriptLanguage(const QString& language);
    void NewActionID();
    /// The description format with the properties' default values.
    QString GetDisplayDescription() const;

    /// See `TNamedList::Add` and `Insert`.
    TRef<IJQUserActionEventDef> AddEvent(const QString& name);
    TRef<IJQUserActionEventDef> InsertEvent(const TRef<IJQUserActionEventDef>& before, const QString& name);
    TRef<IJQUserActionPropertyPageDef> AddPropertyPage(const QString& name);
    TRef<IJQUserPropPageWithScriptDef> AddSharedPageProxy(const QString& name);
    /// Replaces each proxy by the package's page of that name. One that has no such page stays.
    void ResolveSharedPages(const TJQUserActionPackageDef& package);

    void CreateDefaultScripts();
    TRef<TJQUserScriptDef> FindScript(const QString& name, bool copy) const;
    /// The standalone scripts, which all the others can use.
    QString GetCommonScriptText() const;

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages);

private:
    bool IsCompiled() const;
    /// What the file has and the action lacks is added; for the rest it only brings the text.
    void AdoptScript(const TRef<TJQUserScriptDef>& script);
    void WriteAttributes(const TXmlNode& element) const;
    void ReadAttributes(const TXmlNode& element);
    void ValidateDescriptionFormat(QStringList& messages) const;

    TJQUserActionImplType FActionImplType = TJQUserActionImplType::atDotNet;
    TJQUserActionBaseType FBaseType = TJQUserActionBaseType::StandardAction;
    QString FUIScriptLanguage;
};

using IJQUserActionDef = TJQUserActionDef;

} // namespace Quillax
