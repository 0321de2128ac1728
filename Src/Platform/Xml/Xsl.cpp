#include "Platform/Xml/Xsl.h"

#include "Platform/System/Backend.h"
#include "Platform/Xml/XslKit.h"

namespace Quillax {

namespace {

const IXslKit& XslKit()
{
    // A failed load is tried again at the next call.
    static const IXslKit& kit = LoadBackend<IXslKit>("Xsl");
    return kit;
}

} // namespace

TXslTemplate TXslTemplate::FromFile(const QString& fileName)
{
    TXslTemplate compiled;
    compiled.FStyle = XslKit().Compile(fileName);
    return compiled;
}

QByteArray TXslTemplate::Transform(const TXmlDocument& input, const TXslParameters& parameters) const
{
    return XslKit().Transform(FStyle.get(), input.Native(), parameters);
}

} // namespace Quillax
