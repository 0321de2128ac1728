#pragma once

// The pages on which a studio edits the values of a package. The core stores and validates them.

#include "Core/Actions/Custom/Definitions/ScriptDef.h"

namespace Quillax {

/// A page of one action, in the language of that action's pages.
class TJQUserActionPropertyPageDef : public TDefinition {
public:
    TJQUserActionPropertyPageDef() : TJQUserActionPropertyPageDef("Action, Page, Properties") {}

    QString Name;
    /// The layout: a well-formed `controls` element.
    QString ControlsXMLSource = QStringLiteral("<controls/>");
    TNamedList<IJQUserActionControlEventDef> ControlEvents;
    /// Null in a proxy.
    TRef<TJQUserScriptDef> ReadDataScript;
    TRef<TJQUserScriptDef> WriteDataScript;
    TRef<TJQUserScriptDef> ValidateScript;

    virtual bool IsSharedPageProxy() const { return false; }
    /// `parameters` is comma text.
    virtual TRef<IJQUserActionControlEventDef> AddControlEvent(const QString& controlName, const QString& eventName,
                                                               const QString& parameters);
    /// Takes lines of the form "old=new", and compares exactly.
    void RenameControls(const TStringList& renames);
    /// The layout in a document that `GetAsXMLDocument` gave.
    static TXmlNode GetControlsNode(const TXmlDocument& document);

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    virtual void Validate(QStringList& messages, const QString& language);

protected:
    /// Takes the parameters of the three scripts; null gives a page without scripts.
    explicit TJQUserActionPropertyPageDef(const char* signature);
    virtual void WriteExtraAttributes(const TXmlNode& /*element*/) const {}
};

/// A page with a script language of its own, as option sets have.
class TJQUserActionPropertyPageWithScriptDef : public TJQUserActionPropertyPageDef {
public:
    TJQUserActionPropertyPageWithScriptDef() : TJQUserActionPropertyPageDef("Page, Properties") {}

    QString ScriptLanguage = QStringLiteral("JavaScript");

    void ReadFromXML(const TXmlNode& element) override;
    /// The language that is passed plays no part.
    void Validate(QStringList& messages, const QString& language = {}) override;

protected:
    explicit TJQUserActionPropertyPageWithScriptDef(const char* signature) : TJQUserActionPropertyPageDef(signature) {}
    void WriteExtraAttributes(const TXmlNode& element) const override;
};

/// A page of the package that several actions use.
class TJQUserSharedPropertyPage : public TJQUserActionPropertyPageWithScriptDef {
public:
    TJQUserSharedPropertyPage() : TJQUserActionPropertyPageWithScriptDef("Page, Properties, Action") {}
};

/// Stands among an action's pages for the shared page of the same name.
class TJQUserActionPropertyPageProxyDef : public TJQUserActionPropertyPageWithScriptDef {
public:
    TJQUserActionPropertyPageProxyDef();

    bool IsSharedPageProxy() const override { return true; }
    TRef<IJQUserActionControlEventDef> AddControlEvent(const QString&, const QString&, const QString&) override
    {
        return nullptr;
    }

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    /// A null handle.
    TXmlDocument GetAsXMLDocument() const override;
    void Validate(QStringList&, const QString& = {}) override {}
};

using IJQUserActionPropertyPageDef = TJQUserActionPropertyPageDef;
using IJQUserPropPageWithScriptDef = TJQUserActionPropertyPageWithScriptDef;
using IJQUserSharedPropertyPage = TJQUserSharedPropertyPage;
using IJQUserActionPropertyPageProxyDef = TJQUserActionPropertyPageProxyDef;

} // namespace Quillax
