#pragma once

#include "Core/ActionBase/ActionScript.h"
#include "Core/Actions/Custom/Definitions/Definition.h"
#include "Core/Interfaces/UserScriptDef.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

class TScriptEngineClass;

/// Null when the language has no engine.
const TScriptEngineClass* FindScriptLanguage(const QString& language);

/// Compiles the text without running it. A mistake, or the lack of an engine, adds a message and answers false.
bool CheckDefinitionScriptSyntax(const QString& label, const QString& text, const QString& language,
                                 QStringList& messages);

/// A definition that is a named piece of script. A text that has passed its check is not checked again.
class TScriptTextDef : public TDefinition {
public:
    QString Name;

    void SetScript(const QString& text);

protected:
    void CheckEnclosedScript(const QString& label, const QString& header, const QString& footer,
                             const QString& language, QStringList& messages);

    QString FScript;
    bool FScriptIsValid = false;
};

/// A script of an action definition or of a page.
class TJQUserScriptDef : public TScriptTextDef, public IJQUserScriptDef {
public:
    /// `signature` has the form of `TScriptParams::Declare`.
    explicit TJQUserScriptDef(const QString& name = {}, TJQScriptType type = TJQScriptType::stFunction,
                              const QString& signature = {});

    TJQScriptType ScriptType;

    QString GetName() const override { return Name; }
    QString GetScript() const override { return FScript; }
    TJQScriptType GetScriptType() const override { return ScriptType; }
    TScriptParams& GetParams() override { return FParams; }
    /// A parameter that is there already takes the type.
    TScriptParam& AddParam(const QString& name, TJQEventParamType type);
    void RemoveParamByName(const QString& name);
    /// A run works on a clone, since the parameters hold its values.
    TRef<TJQUserScriptDef> Clone() const;

    /// Both are empty for a standalone script, and for a language without an engine.
    QString GetScriptHeader(const QString& language, const QString& methodPrefix = {}) const;
    QString GetScriptFooter(const QString& language) const;

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages, const QString& language);

private:
    TScriptParams FParams;
};

/// The handler of an event of a control on a page. `Name` is the event's.
class TJQUserActionControlEventDef : public TScriptTextDef {
public:
    QString ControlName;
    TStringList Parameters;

    QString GetScript() const { return FScript; }
    QString GetScriptHeader(const QString& language, const QString& controlName) const;
    QString GetScriptFooter(const QString& language) const;

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages, const QString& language);
};

using IJQUserActionControlEventDef = TJQUserActionControlEventDef;

} // namespace Quillax
