#include "PlugIns/Internet/Mail/Backend/Charsets.h"

#include "PlugIns/Internet/Mail/MimeMessage.h"

#include "Platform/Text/Text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace Quillax {

QString ConvertibleCharset(const QString& label)
{
    return label.compare(u"iso-8859-8-i", Qt::CaseInsensitive) == 0 ? u"iso-8859-8"_s : label;
}

QByteArray EncodeInCharset(const QString& text, const QString& label)
{
    const QByteArray converterName = ConvertibleCharset(label).toLatin1();
    const iconv_t converter = iconv_open(converterName.constData(), "UTF-8");
    if (converter == iconv_t(-1))
        throw ECharsetError("No converter for the character set " + label);
    const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);

    QByteArray input = text.toUtf8();
    QByteArray output(input.size() * 4 + 16, Qt::Uninitialized);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // A state-keeping set such as ISO-2022-JP ends with the sequence that returns to ASCII.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == std::size_t(-1) ||
        iconv(converter, nullptr, nullptr, &out, &outLeft) == std::size_t(-1)) {
        if (errno == E2BIG)
            throw ECharsetError("The text is too long to convert to " + label);
        throw ECharsetError("The text holds characters that " + label + " cannot write");
    }
    output.truncate(out - output.data());
    return output;
}

} // namespace Quillax
