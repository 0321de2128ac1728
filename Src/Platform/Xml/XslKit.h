#pragma once

#include "Platform/Xml/Xsl.h"

namespace Quillax {

/// What the back end "Xsl" offers: libxslt and the EXSLT functions, which a run loads when it first compiles a style
/// sheet. The rules are those of `TXslTemplate`.
class IXslKit {
public:
    virtual ~IXslKit() = default;

    virtual std::shared_ptr<_xsltStylesheet> Compile(const QString& fileName) const = 0;
    /// The input is left as it is.
    virtual QByteArray Transform(_xsltStylesheet* style, _xmlDoc* input, const TXslParameters& parameters) const = 0;
};

} // namespace Quillax
