#pragma once

#include "Platform/Xml/Xml.h"

#include <utility>

struct _xsltStylesheet;

namespace Quillax {

/// Names and values. A value is passed as text, never evaluated; of two with one name the later holds.
using TXslParameters = std::vector<std::pair<QString, QString>>;

/// A compiled XSLT 1.0 style sheet. It may read local files, but can neither write one nor reach the network.
class TXslTemplate {
public:
    /// Raises `EXmlParseError` when the file is unreadable or no XML, and `EXmlError` when it is no style sheet.
    static TXslTemplate FromFile(const QString& fileName);

    /// The output, in the encoding that the style sheet asks for. Raises `EXmlError`.
    QByteArray Transform(const TXmlDocument& input, const TXslParameters& parameters = {}) const;

private:
    TXslTemplate() = default;

    std::shared_ptr<_xsltStylesheet> FStyle;
};

} // namespace Quillax
