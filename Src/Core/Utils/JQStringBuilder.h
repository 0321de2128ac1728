#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

/// A counted text buffer whose capacity and used length its user can set.
class TJQStringBuilder : public TObject {
public:
    TJQStringBuilder() { Reset(); }

    int GetBufferLength() const { return int(FBuffer.size()); }
    /// Cuts the text when it no longer fits.
    void SetBufferLength(int length);
    int GetActualLength() const { return FActualLength; }
    /// At most the capacity.
    void SetActualLength(int length);

    void AddString(QStringView text);
    void AddString(const QString& text) { AddString(QStringView(text)); }
    /// Ends it with CR LF.
    void AddLine(const QString& text);
    void AddChar(QChar c) { AddString(QStringView(&c, 1)); }
    /// Also cuts the capacity to the used length.
    QString AsString();
    void Reset();
    bool IsEmptyString() const { return FActualLength == 0; }
    int GetMyRefCount() const { return int(weak_from_this().use_count()); }

    /// With a byte-order mark.
    void SaveToFile(const QString& fileName, TEncoding encoding = TEncoding::Utf16LE);
    void SaveToFile(const QString& fileName, bool writeBOM, TEncoding encoding = TEncoding::Utf16LE);

private:
    QString FBuffer;
    int FActualLength = 0;
};

using IJQStringBuilder = TJQStringBuilder;

TRef<IJQStringBuilder> CreateStringBuilder();

} // namespace Quillax
