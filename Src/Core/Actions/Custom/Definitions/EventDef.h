#pragma once

#include "Core/Actions/Custom/Definitions/Definition.h"

namespace Quillax {

class TJQUserActionScriptParamDef : public TObject {
public:
    QString Name;
    TJQEventParamType ParamType = TJQEventParamType::ptIn;
};

using IJQUserActionScriptParamDef = TJQUserActionScriptParamDef;

/// A script event that the actions of a type offer to the author of a project.
class TJQUserActionEventDef : public TDefinition {
public:
    QString Name;
    QString Description;
    TNamedList<IJQUserActionScriptParamDef> Parameters;

    /// Both raise when the name is taken.
    TRef<IJQUserActionScriptParamDef> AddParameter(const QString& name, TJQEventParamType type);
    TRef<IJQUserActionScriptParamDef> InsertParameter(const TRef<IJQUserActionScriptParamDef>& before,
                                                      const QString& name, TJQEventParamType type);

    void WriteToXML(const TXmlNode& parent) const override;
    void ReadFromXML(const TXmlNode& element) override;
    void Validate(QStringList& messages) const;
};

using IJQUserActionEventDef = TJQUserActionEventDef;

} // namespace Quillax
