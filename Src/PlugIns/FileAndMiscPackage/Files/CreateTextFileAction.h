#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Utils/EncodingType.h"

namespace Quillax {

class TJQCreateTextFileAction : public TJQAction {
    QUILLAX_CLASS(TJQCreateTextFileAction, TJQAction);

public:
    QString FileContents;
    bool OverwriteExisting = false;
    QString NewFileName;
    bool CreateDirectory = true;
    TEncodingType Encoding = TEncodingType::UTF8;
    bool WriteBOM = false;

    TEncoding GetEncoding() const { return EncodingOf(Encoding); }
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
};

} // namespace Quillax
