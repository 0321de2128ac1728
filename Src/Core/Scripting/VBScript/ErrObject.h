#pragma once

#include "Core/Scripting/VBScript/ScriptObject.h"
#include "Platform/Reflection/ClassBuilder.h"

namespace Quillax::VBScript {

/// `Err`: the last error that On Error Resume Next passed over.
class TErrObject : public TScriptObject {
    QUILLAX_CLASS(TErrObject, TObject);

public:
    QString TypeName() const override { return "Object"; }
    void Record(const EScriptError& error);
    void Clear() { Record({0, {}, {}}); }

private:
    void RaiseError(std::span<const TVariant> arguments);

    int FNumber = 0;
    QString FSource;
    QString FDescription;
    QString FHelpFile;
    int FHelpContext = 0;
};

} // namespace Quillax::VBScript
