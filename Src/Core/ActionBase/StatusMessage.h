#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Platform/Reflection/ClassBuilder.h"

namespace Quillax {

/// A message as the OnStatusMessage script sees and changes it.
class TActionStatusMessageScriptImpl : public TObject {
    QUILLAX_CLASS(TActionStatusMessageScriptImpl, TObject);

public:
    TActionStatusMessageScriptImpl(const QString& text, TStatusTag tag) : StatusTag(tag) { SetMessageText(text); }

    TStrings Lines;
    QString MessageTitle;
    TStatusTag StatusTag;

    QString GetMessageText() const { return Lines.Join(CRLF); }
    void SetMessageText(const QString& text) { Lines.SetText(text); }
};

} // namespace Quillax
