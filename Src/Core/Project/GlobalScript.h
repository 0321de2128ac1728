#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax {

/// Source text that every script of its language in the project can call.
class TJQProjectGlobalScript : public TSerializableObject {
    QUILLAX_CLASS(TJQProjectGlobalScript, TSerializableObject);

public:
    TScriptProperty Script;
    QString ScriptLanguage;
};

} // namespace Quillax
